/*
 * Prepares the current level for a fresh run and hands over to the state that runs its type. Enter
 * finds the level before touching anything, clears per-level progress on the shared GameModel, and
 * after a game over also restores the lives, score and statistics. It then switches state, reports
 * the start and saves. The lookup and the routing are static helpers, so LevelStartState goes
 * through the same path without the resets.
 */
#include "flow/states/LevelFreshStartState.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "flow/level_runtime/GameStatsCounter.h"
#include "flow/level_runtime/ScoreSystem.h"
#include "flow/level_runtime/SwitchesSystem.h"
#include "flow/states/GameplayState.h"
#include "flow/states/MainMenuState.h"
#include "flow/states/StatesByName.h"
#include "foundation/game_states/GameStatesManager.h"
#include "foundation/levels/LevelsManager.h"
#include "foundation/model/GameLevel.h"
#include "foundation/model/GameModel.h"
#include "foundation/save_system/SaveSystem.h"
#include "services/analytics/AnalyticsManager.h"

namespace GameStates {

WOODHEW_TYPE(LevelFreshStartState, "GameStates.LevelFreshStartState") {}

using Game::Model::GameLevel;
using QTools::Modules::GameStates::GameStatesManager;
using QTools::Modules::GameStates::IGameState;

// A level type without its own case falls to GameplayState, so a new kind of boss runs as an
// ordinary level until it gets a case here.
std::string_view LevelFreshStartState::StateNameForLevel(const GameLevel& level) {
    switch (level.LevelType()) {
        case GameLevel::LevelTypes::DrillBoss: return "GameStates.DrillBossState";
        case GameLevel::LevelTypes::BulldozerBoss: return "GameStates.BulldozerBossState";
        case GameLevel::LevelTypes::FinalBoss: return "GameStates.FinalBossState";
        default: return "GameStates.GameplayState";
    }
}

void LevelFreshStartState::SwitchToLevelState(GameStatesManager* manager, const GameLevel& level) {
    SwitchStateNamed(manager, StateNameForLevel(level));
}

const GameLevel* LevelFreshStartState::CurrentLevelOrBackToMenu(Game::Model::GameModel* model,
                                                               QTools::Modules::LevelsSystem::LevelsManager* levels,
                                                               GameStatesManager* manager) {
    // A null model or a null CurrentLevelIndex counts as index 0; only a failed lookup sends the
    // flow to the menu.
    const int index = model && model->CurrentLevelIndex ? model->CurrentLevelIndex->Value() : 0;
    const GameLevel* level = levels ? levels->GetLevelByIndex<GameLevel>(index) : nullptr;
    if (level) return level;
    // Waiting for a level that does not exist would hold the flow for ever.
    engine::Log::Error("No campaign level has the index " + std::to_string(index) + "; back to the main menu");
    // With no manager the switch is skipped but the result is still null, so callers must stop on
    // null in either case.
    if (manager) manager->SwitchState<MainMenuState>();
    return nullptr;
}

void LevelFreshStartState::InjectDependencies(engine::di::Injector& in) {
    in.Get(_gameModel);
    in.Get(_levelsManager);
    in.Get(_switchesSystem);
    in.Get(_analyticsManager);
    in.Get(_saveSystem);
}

void LevelFreshStartState::Enter(IGameState* from) {
    // Looked up first: a missing level changes nothing, so nothing wrong is saved.
    const GameLevel* level = CurrentLevelOrBackToMenu(_gameModel, _levelsManager, Manager());
    if (!level) return;

    if (_switchesSystem) _switchesSystem->ClearSavedState();
    if (_gameModel) {
        if (_gameModel->CheckPointIndex) _gameModel->CheckPointIndex->SetValue(-1);
        _gameModel->CollectedLettersIndices.clear();
        // Lives are refilled only after a game over; a fresh start from any other state keeps the
        // current count.
        if (IsStateNamed(from, "GameStates.GameOverState") && _gameModel->Lifes) _gameModel->Lifes->SetValue(3);
    }
    if (IsStateNamed(from, "GameStates.GameOverState")) {
        Game::CoreSystems::ScoreSystem::Instance()->Reset();
        Game::CoreSystems::GameStatsCounter::Instance()->Reset();
    }

    // Copied before the switch, so the report below does not need the level record any more.
    const int index = level->Index();
    SwitchToLevelState(Manager(), *level);

    // Levels are reported in groups of five, both numbers counted from 1: index 7 gives group 7 /
    // 5 + 1 = 2 and place 7 % 5 + 1 = 3, followed by the raw index 7.
    if (_analyticsManager) _analyticsManager->LogLevelStart(index / 5 + 1, index % 5 + 1, index);
    // Comes after the resets above, so the cleared checkpoint and letters are already in the model
    // when the save is made.
    if (_saveSystem) _saveSystem->Save();
}

}  // namespace GameStates
