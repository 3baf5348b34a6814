#pragma once
// What both main menus do once a character is chosen: set up the campaign (a new game or the
// saved one), then open the world map, whose pick starts the level.

#include <functional>

#include "foundation/model/GameModel.h"

namespace QTools::Modules::GameStates {
class GameStatesManager;
}

namespace Game::UI::ViewControllers {

class MainMenuGameStart {
public:
    // The unlocked level index a new game gets while the cheat "unlocked_levels" is active.
    static constexpr int kMobileCheatUnlocked = 15;
    static constexpr int kDesktopCheatUnlocked = 14;

    // Level 0, unlocked 0 (or cheatUnlocked with the cheat, read without consuming it), 3 lives,
    // score and rescued animals reset.
    static void NewGame(Model::GameModel& model, Character character, int cheatUnlocked);
    // The saved level indices stay; 3 lives, score and rescued animals reset.
    static void Continue(Model::GameModel& model, Character character);
    // Shows the world map and hands it the pick (the level starts) and back.
    static void OpenWorldMap(Model::GameModel& model, QTools::Modules::GameStates::GameStatesManager* states,
                             std::function<void()> back);
    // The pick of a level: it becomes the current one and starts fresh.
    static void StartLevel(Model::GameModel& model, QTools::Modules::GameStates::GameStatesManager* states, int levelIndex);
};

}  // namespace Game::UI::ViewControllers
