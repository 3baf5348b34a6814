#pragma once
// The last life is lost: the level falls silent behind the game-over screen, which leads to a fresh
// start of the level (or, on desktop, also to the main menu).

#include "engine/di/Container.h"
#include "foundation/game_states/GameStateBase.h"

namespace Game {
class InputPlayersManager;
class SceneLoader;
}

namespace GameStates {

class GameOverState : public QTools::Modules::GameStates::GameStateBase, public engine::di::IInjectable {
public:
    void Enter(QTools::Modules::GameStates::IGameState* from) override;
    void Exit(QTools::Modules::GameStates::IGameState*) override {}
    void Tick() override {}
    void InjectDependencies(engine::di::Injector& in) override;

private:
    void SilenceLevel() const;
    void ShowScreen();

    Game::InputPlayersManager* _inputPlayersManager = nullptr;
    Game::SceneLoader* _sceneLoader = nullptr;
};

}  // namespace GameStates
