#pragma once
// The bulldozer boss level's camera: the gameplay camera under its own type, so the boss states
// can pick it without picking the level camera.

#include "flow/cameras/VirtualCameraGameplay.h"

namespace Game::Cameras {

class VirtualCameraGameplayBulldozerBoss : public VirtualCameraGameplay {};

}  // namespace Game::Cameras
