/*
 * Looks up the current level and passes control to the state for its type, using the static
 * helpers of LevelFreshStartState. Unlike that state it resets no lives or score, and neither
 * reports nor saves.
 */
#include "flow/states/LevelStartState.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "flow/states/LevelFreshStartState.h"
#include "foundation/levels/LevelsManager.h"
#include "foundation/model/GameLevel.h"
#include "foundation/model/GameModel.h"

namespace GameStates {

WOODHEW_TYPE(LevelStartState, "GameStates.LevelStartState") {}

using Game::Model::GameLevel;

void LevelStartState::InjectDependencies(engine::di::Injector& in) {
    in.Get(_gameModel);
    in.Get(_levelsManager);
}

void LevelStartState::Enter(QTools::Modules::GameStates::IGameState*) {
    const GameLevel* level = LevelFreshStartState::CurrentLevelOrBackToMenu(_gameModel, _levelsManager, Manager());
    // The helper has already asked for the main menu, so the letters stay as they were.
    if (!level) return;
    if (_gameModel) _gameModel->CollectedLettersIndices.clear();
    // NameOf can return null for a value without a name; the log then shows "?".
    const std::string* typeName = engine::EnumInfo::Of<GameLevel::LevelTypes>().NameOf(static_cast<int>(level->LevelType()));
    engine::Log::Info("Start level: " + std::to_string(level->Index()) + ", " + (typeName ? *typeName : "?"));
    LevelFreshStartState::SwitchToLevelState(Manager(), *level);
}

}  // namespace GameStates
