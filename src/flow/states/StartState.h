#pragma once
// The first state of "Main": goes on to the place the scene names (the main menu, the editor, a
// boss fight or straight into the first level), again whenever the first player presses a button.

#include <string_view>

#include "engine/di/Container.h"
#include "foundation/game_states/GameStateBase.h"

namespace Game {
class InputPlayersManager;
}
namespace Game::Model {
class GameModel;
}
namespace Game::Graphics {
class BackgroundController;
}

namespace GameStates {

class StartState : public QTools::Modules::GameStates::GameStateBase, public engine::di::IInjectable {
public:
    enum class Locations { Game = 0, MapEditor = 1, BulldozerBoss = 2, FirstLevel = 3, DrillBoss = 4, FinalBoss = 5 };

    // The registered name of the state a location leads to.
    static std::string_view TargetStateName(Locations location);

    void Enter(QTools::Modules::GameStates::IGameState* from) override;
    void Exit(QTools::Modules::GameStates::IGameState* to) override;
    void Tick() override;

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;

private:
    void Proceed();
    void SwitchTo(std::string_view stateName);
    engine::Routine StartFirstLevel();

    Locations _location = Locations::MapEditor;
    Game::Model::GameModel* _gameModel = nullptr;
    Game::InputPlayersManager* _inputPlayersManager = nullptr;
    Game::Graphics::BackgroundController* _backgroundController = nullptr;
    // The first-level route waits for the end of the frame; a press meanwhile would start it twice.
    bool firstLevelPending_ = false;
};

}  // namespace GameStates
