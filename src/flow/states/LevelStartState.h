#pragma once
// Starts the current level keeping checkpoint and switches (only the letters are cleared). No
// state leads here; kept for flows that restart a level in place.

#include "engine/di/Container.h"
#include "foundation/game_states/GameStateBase.h"

namespace Game::Model {
class GameModel;
}
namespace QTools::Modules::LevelsSystem {
class LevelsManager;
}

namespace GameStates {

class LevelStartState : public QTools::Modules::GameStates::GameStateBase, public engine::di::IInjectable {
public:
    void Enter(QTools::Modules::GameStates::IGameState* from) override;
    void Exit(QTools::Modules::GameStates::IGameState*) override {}
    void Tick() override {}

    void InjectDependencies(engine::di::Injector& in) override;

private:
    Game::Model::GameModel* _gameModel = nullptr;
    QTools::Modules::LevelsSystem::LevelsManager* _levelsManager = nullptr;
};

}  // namespace GameStates
