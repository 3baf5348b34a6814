/*
 * Registers ScoreSystem and GameStatsCounter with the type registry under their full names.
 */
#include "flow/level_runtime/ScoreSystem.h"

#include "engine/core/TypeRegistry.h"
#include "flow/level_runtime/GameStatsCounter.h"

namespace Game::CoreSystems {

WOODHEW_TYPE(ScoreSystem, "Game.CoreSystems.ScoreSystem") {}
WOODHEW_TYPE(GameStatsCounter, "Game.CoreSystems.GameStatsCounter") {}

}  // namespace Game::CoreSystems
