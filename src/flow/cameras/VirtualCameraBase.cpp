#include "flow/cameras/VirtualCameraBase.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/vcam/VirtualCamera.h"

namespace Game::Cameras {

WOODHEW_TYPE(VirtualCameraBase, "Game.Cameras.VirtualCameraBase") {}

void VirtualCameraBase::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_virtualCamera", _virtualCamera);
}

void VirtualCameraBase::SnapTo(engine::Vec3 position) {
    engine::vcam::VirtualCamera* camera = _virtualCamera.get();
    if (!camera) return;
    // Re-enabling drops the damped follow point, so the camera stands on its target at once.
    camera->SetEnabled(false);
    camera->Warp(position);
    camera->SetEnabled(true);
}

}  // namespace Game::Cameras
