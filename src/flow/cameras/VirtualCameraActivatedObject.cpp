/*
 * Points the wrapped virtual camera's follow reference at the object to show; with no wrapped
 * camera the call does nothing.
 */
#include "flow/cameras/VirtualCameraActivatedObject.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/vcam/VirtualCamera.h"

namespace Game::Cameras {

WOODHEW_TYPE(VirtualCameraActivatedObject, "Game.Cameras.VirtualCameraActivatedObject") {}

void VirtualCameraActivatedObject::SetFocus(engine::Transform* target) {
    if (auto* camera = VirtualCamera()) camera->follow.Reset(target);
}

}  // namespace Game::Cameras
