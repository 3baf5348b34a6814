#pragma once
// Where the first player is placed in a level when no checkpoint has been reached.

#include "engine/core/Behaviour.h"

namespace Game::Gameplay::LevelCore {

class LevelStartingPoint : public engine::Behaviour {};

}  // namespace Game::Gameplay::LevelCore
