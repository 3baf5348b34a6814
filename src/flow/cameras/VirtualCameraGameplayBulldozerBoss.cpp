/*
 * Registers the boss camera under its own type name; its behaviour is all inherited.
 */
#include "flow/cameras/VirtualCameraGameplayBulldozerBoss.h"

#include "engine/core/TypeRegistry.h"

namespace Game::Cameras {

WOODHEW_TYPE(VirtualCameraGameplayBulldozerBoss, "Game.Cameras.VirtualCameraGameplayBulldozerBoss") {}

}  // namespace Game::Cameras
