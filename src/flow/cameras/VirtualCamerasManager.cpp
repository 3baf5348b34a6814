/*
 * Changes the view by rewriting priorities: every lookup goes through the camera list by exact
 * type, and every change ends in SetPriority. Activation lowers all listed cameras before it
 * raises one, while a temporary raise leaves the others alone and hands the later drop to a
 * routine. No member records which camera is active.
 */
#include "flow/cameras/VirtualCamerasManager.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/vcam/VirtualCamera.h"

namespace Game::Cameras {

WOODHEW_TYPE(VirtualCamerasManager, "Game.Cameras.VirtualCamerasManager") {}

void VirtualCamerasManager::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_cameras", _cameras);
    v.Field("_activeCameraPriority", _activeCameraPriority);
    v.Field("_inActiveCameraPriority", _inActiveCameraPriority);
}

void VirtualCamerasManager::Awake() {
    for (const auto& camera : _cameras)
        if (camera) SetPriority(*camera, _inActiveCameraPriority);
}

VirtualCameraBase* VirtualCamerasManager::Find(const std::type_info& type) const {
    // The dereferenced camera gives its dynamic type, so an instance of a class derived from the
    // requested one is passed over.
    for (const auto& camera : _cameras)
        if (camera && typeid(*camera) == type) return camera.get();
    return nullptr;
}

VirtualCameraBase* VirtualCamerasManager::Activate(const std::type_info& type) {
    for (const auto& camera : _cameras)
        if (camera) SetPriority(*camera, _inActiveCameraPriority);
    // When nothing matches, the lowering above has already happened, so all listed cameras stay at
    // the inactive priority.
    VirtualCameraBase* camera = Find(type);
    if (camera) SetPriority(*camera, _activeCameraPriority);
    return camera;
}

VirtualCameraBase* VirtualCamerasManager::ActivateTemporarily(const std::type_info& type, float duration,
                                                              std::function<void()> completed) {
    VirtualCameraBase* camera = Find(type);
    if (!camera) {
        engine::Log::Error("couldn't find virtual camera of type: " + engine::TypeRegistry::DisplayName(type));
        return nullptr;
    }
    // With the default of 10 this gives 100, above both the active 10 and the inactive -1.
    SetPriority(*camera, _activeCameraPriority * 10);
    StartRoutine(DropAfter(camera, duration, std::move(completed)));
    return camera;
}

engine::Routine VirtualCamerasManager::DropAfter(VirtualCameraBase* camera, float duration,
                                                 std::function<void()> completed) {
    // The camera may go away during the wait; then only the drop is skipped and completed still
    // runs.
    engine::Ref<VirtualCameraBase> held(camera);
    co_await engine::WaitSeconds(duration);
    if (held) SetPriority(*held, _inActiveCameraPriority);
    if (completed) completed();
}

void VirtualCamerasManager::SetPriority(VirtualCameraBase& camera, int priority) const {
    if (engine::vcam::VirtualCamera* v = camera.VirtualCamera()) v->SetPriority(priority);
}

}  // namespace Game::Cameras
