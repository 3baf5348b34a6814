/*
 * Prepares the model for a run and leads from the main menu to a level. NewGame or Continue comes
 * first, then OpenWorldMap, whose pick goes through StartLevel to switch the game state. If the
 * map cannot be shown, OpenWorldMap calls StartLevel itself.
 */
#include "screens/main_menu/MainMenuGameStart.h"

#include "engine/core/Log.h"
#include "flow/level_runtime/GameStatsCounter.h"
#include "flow/level_runtime/ScoreSystem.h"
#include "flow/states/LevelFreshStartState.h"
#include "flow/states/StatesByName.h"
#include "foundation/cheats/CheatManager.h"
#include "foundation/game_states/GameStatesManager.h"
#include "foundation/model/GameLevel.h"
#include "screens/ui_controller/UIController.h"
#include "screens/world_map/WorldMapViewController.h"

namespace Game::UI::ViewControllers {

namespace {

// The part a new game and a continued one share. It leaves the level indices alone, which is what
// lets Continue keep the saved progress.
void ResetRun(Model::GameModel& model, Character character) {
    model.MainPlayerCharacter = character;
    if (model.Lifes) model.Lifes->SetValue(3);
    CoreSystems::ScoreSystem::Instance()->Reset();
    CoreSystems::GameStatsCounter::Instance()->Reset();
}

}  // namespace

void MainMenuGameStart::NewGame(Model::GameModel& model, Character character, int cheatUnlocked) {
    model.MainPlayerCharacter = character;
    if (model.CurrentLevelIndex) model.CurrentLevelIndex->SetValue(0);
    const bool cheat = CheatManager::Instance()->IsActivated("unlocked_levels", false);
    if (model.UnlockedLevelIndex) model.UnlockedLevelIndex->SetValue(cheat ? cheatUnlocked : 0);
    ResetRun(model, character);
}

void MainMenuGameStart::Continue(Model::GameModel& model, Character character) { ResetRun(model, character); }

void MainMenuGameStart::StartLevel(Model::GameModel& model, QTools::Modules::GameStates::GameStatesManager* states,
                                   int levelIndex) {
    // Set before the state switch, so the level state starts with the picked index already in the
    // model.
    if (model.CurrentLevelIndex) model.CurrentLevelIndex->SetValue(levelIndex);
    if (states) states->SwitchState<GameStates::LevelFreshStartState>();
}

void MainMenuGameStart::OpenWorldMap(Model::GameModel& model, QTools::Modules::GameStates::GameStatesManager* states,
                                     std::function<void()> back) {
    auto* ui = GameStates::FindUIController();
    auto* map = ui ? ui->Show<WorldMapViewController>() : nullptr;
    // Reached when either the UI controller or the map is missing. After NewGame the current index
    // is 0, so the first level starts; after Continue it is the saved one.
    if (!map) {
        // Without a map the pick is the current level, so the game goes on.
        const int current = model.CurrentLevelIndex ? model.CurrentLevelIndex->Value() : 0;
        engine::Log::Error("The world map is missing from the screens: starting level index " + std::to_string(current));
        StartLevel(model, states, current);
        return;
    }
    // Shown at once, so the map is active while the menu animates out.
    map->Show(
        [model = engine::Ref<Model::GameModel>(&model), states](Model::GameLevel* level) {
            if (model && level) StartLevel(*model, states, level->Index());
        },
        std::move(back));
}

}  // namespace Game::UI::ViewControllers
