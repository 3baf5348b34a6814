/*
 * Places the menu camera at its starting height and moves it on request, either at once or by a
 * tween. Everything acts on the transform of the wrapped virtual camera, not on the wrapper's own,
 * and does nothing without one.
 */
#include "flow/cameras/VirtualCameraMenu.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/vcam/VirtualCamera.h"

namespace Game::Cameras {

WOODHEW_TYPE(VirtualCameraMenu, "Game.Cameras.VirtualCameraMenu") {}

void VirtualCameraMenu::Fields(engine::FieldVisitor& v) {
    VirtualCameraBase::Fields(v);
    v.Field("_positionY", _positionY);
    v.Field("_characterChooseX", _characterChooseX);
    v.Field("_menuX", _menuX);
}

void VirtualCameraMenu::Awake() {
    if (engine::Transform* t = CameraTransform()) t->SetPosition({0, _positionY, -10});
}

engine::Transform* VirtualCameraMenu::CameraTransform() const {
    auto* camera = VirtualCamera();
    return camera ? &camera->transform() : nullptr;
}

void VirtualCameraMenu::MoveTo(float x, float y, float z, float duration) {
    engine::Transform* t = CameraTransform();
    if (!t) return;
    // Ends a move still under way, which would otherwise keep pulling the camera towards its old
    // goal.
    engine::tween::Kill(t);
    // A duration of 0 or less places the camera immediately.
    if (duration > 0) engine::tween::Move(*t, {x, y, z}, duration);
    else t->SetPosition({x, y, z});
}

}  // namespace Game::Cameras
