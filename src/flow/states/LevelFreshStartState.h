#pragma once
// Starts the current level afresh: clears the checkpoint, the collected letters and the switch
// record, goes to the state that runs the level's type, reports the start and saves.

#include <string_view>

#include "engine/di/Container.h"
#include "foundation/game_states/GameStateBase.h"

namespace Game::Model {
class GameModel;
class GameLevel;
}
namespace QTools::Modules::LevelsSystem {
class LevelsManager;
}
namespace Game::Gameplay {
class SwitchesSystem;
}
namespace Game::Analytics {
class AnalyticsManager;
}
namespace Core::Persistent {
class SaveSystem;
}

namespace GameStates {

class LevelFreshStartState : public QTools::Modules::GameStates::GameStateBase, public engine::di::IInjectable {
public:
    // The registered name of the state that runs a level of that type.
    static std::string_view StateNameForLevel(const Game::Model::GameLevel& level);
    // Switches to that state; shared with the level start.
    static void SwitchToLevelState(QTools::Modules::GameStates::GameStatesManager* manager,
                                   const Game::Model::GameLevel& level);
    // The level CurrentLevelIndex names; none (logged) when no record has that index, as a damaged
    // save gives, and then the flow goes back to the main menu.
    static const Game::Model::GameLevel* CurrentLevelOrBackToMenu(Game::Model::GameModel* model,
                                                                  QTools::Modules::LevelsSystem::LevelsManager* levels,
                                                                  QTools::Modules::GameStates::GameStatesManager* manager);

    void Enter(QTools::Modules::GameStates::IGameState* from) override;
    void Exit(QTools::Modules::GameStates::IGameState*) override {}
    void Tick() override {}

    void InjectDependencies(engine::di::Injector& in) override;

private:
    Game::Model::GameModel* _gameModel = nullptr;
    QTools::Modules::LevelsSystem::LevelsManager* _levelsManager = nullptr;
    Game::Gameplay::SwitchesSystem* _switchesSystem = nullptr;
    Game::Analytics::AnalyticsManager* _analyticsManager = nullptr;
    Core::Persistent::SaveSystem* _saveSystem = nullptr;
};

}  // namespace GameStates
