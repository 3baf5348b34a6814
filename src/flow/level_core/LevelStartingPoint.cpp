/*
 * Registers a component that adds nothing to Behaviour beyond its type.
 */
#include "flow/level_core/LevelStartingPoint.h"

#include "engine/core/TypeRegistry.h"

namespace Game::Gameplay::LevelCore {

WOODHEW_TYPE(LevelStartingPoint, "Game.Gameplay.LevelCore.LevelStartingPoint") {}

}  // namespace Game::Gameplay::LevelCore
