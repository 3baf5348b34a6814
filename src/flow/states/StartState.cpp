/*
 * Sends the game on from its opening state to the state its serialized location names. Entering
 * the state and each later button press by the main player run the same step. That step switches
 * by registered name at once, except for the first level, where a routine first resets the
 * campaign values in the model. A pending flag shared by the step and the routine ignores presses
 * while the routine waits.
 */
#include "flow/states/StartState.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Player.h"
#include "flow/input_players/InputPlayersManager.h"
#include "flow/states/StatesByName.h"
#include "foundation/effects/BackgroundController.h"
#include "foundation/game_states/GameStatesManager.h"
#include "foundation/model/GameModel.h"

namespace GameStates {

WOODHEW_ENUM(StartState::Locations, "GameStates.StartState+Locations",
             {{"Game", 0}, {"MapEditor", 1}, {"BulldozerBoss", 2}, {"FirstLevel", 3}, {"DrillBoss", 4}, {"FinalBoss", 5}});
WOODHEW_TYPE(StartState, "GameStates.StartState") {}

using QTools::Modules::GameStates::IGameState;

std::string_view StartState::TargetStateName(Locations location) {
    switch (location) {
        case Locations::Game: return "GameStates.MainMenuState";
        case Locations::MapEditor: return "GameStates.MapEditorState";
        case Locations::BulldozerBoss: return "GameStates.BulldozerBossState";
        case Locations::DrillBoss: return "GameStates.DrillBossState";
        case Locations::FinalBoss: return "GameStates.FinalBossState";
        case Locations::FirstLevel: return "GameStates.LevelFreshStartState";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return {};
}

void StartState::Fields(engine::FieldVisitor& v) {
    GameStateBase::Fields(v);
    v.Field("_location", _location);
}

void StartState::InjectDependencies(engine::di::Injector& in) {
    in.Get(_inputPlayersManager);
    in.Get(_gameModel);
    in.Get(_backgroundController);
}

void StartState::Enter(IGameState*) {
    engine::Log::Info("Entering Start State");
    Proceed();
    engine::Log::Info("Entered Start State");
}

void StartState::Exit(IGameState*) {
    engine::Log::Info("Exiting Start State");
    engine::Log::Info("Exited Start State");
}

void StartState::Tick() {
    auto* player = _inputPlayersManager ? _inputPlayersManager->MainPlayer() : nullptr;
    if (player && player->GetAnyButtonDown()) Proceed();
}

void StartState::Proceed() {
    if (firstLevelPending_) return;
    if (_location == Locations::FirstLevel) {
        // Raised before the routine starts, so the next Tick already finds the route taken.
        firstLevelPending_ = true;
        StartRoutine(StartFirstLevel());
        return;
    }
    SwitchTo(TargetStateName(_location));
}

void StartState::SwitchTo(std::string_view stateName) { SwitchStateNamed(Manager(), stateName); }

engine::Routine StartState::StartFirstLevel() {
    co_await engine::EndOfFrame();
    if (_gameModel) {
        // A fresh campaign: progress and unlocked levels go back to index 0 and lives to 3. Each
        // value is tested on its own, so a missing one does not stop the others.
        if (_gameModel->CurrentLevelIndex) _gameModel->CurrentLevelIndex->SetValue(0);
        if (_gameModel->UnlockedLevelIndex) _gameModel->UnlockedLevelIndex->SetValue(0);
        if (_gameModel->Lifes) _gameModel->Lifes->SetValue(3);
        if (_gameModel->CurrentLevelIndex) _gameModel->CurrentLevelIndex->SetValue(0);
    }
    if (_backgroundController) _backgroundController->Show(0);
    // Lowered before the switch, so that entering this state again can start the route anew.
    firstLevelPending_ = false;
    SwitchTo(TargetStateName(Locations::FirstLevel));
}

}  // namespace GameStates
