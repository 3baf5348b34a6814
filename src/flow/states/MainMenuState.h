/*
 * Declares a state whose entry is split between Enter and OnEntered, because the second part may
 * have to wait for a fade. Scene objects and offsets come in through Fields, services through
 * InjectDependencies, and both must be in place before Enter uses them. ProcessEvent is live only
 * while the state is registered as a listener, from Enter to Exit.
 */
#pragma once
// The main menu: the menu world with its music and background, the platform's main-menu screen,
// the menu controller maps; leaving a level for it unloads the level scenes.

#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "foundation/game_states/GameStateBase.h"
#include "foundation/world_events/IWorldEvent.h"

namespace engine {
class GameObject;
}
namespace Game {
class InputPlayersManager;
class SceneLoader;
}
namespace Game::Model {
class GameModel;
}
namespace Game::Graphics {
class BackgroundController;
}
namespace Game::UI {
class ViewControllerBase;
}
namespace Game::UI::ViewControllers {
class FadeInOutController;
}
namespace Core::Audio {
class MusicController;
}

namespace GameStates {

class MainMenuState : public QTools::Modules::GameStates::GameStateBase,
                      public engine::di::IInjectable,
                      public Game::Gameplay::WorldEvents::IWorldEventListener {
public:
    // Passed to BackgroundController::Show on each entry.
    static constexpr int kMenuBackground = 3;

    void Enter(QTools::Modules::GameStates::IGameState* from) override;
    void Exit(QTools::Modules::GameStates::IGameState* to) override;
    void Tick() override;
    void ProcessEvent(Game::Gameplay::WorldEvents::IWorldEvent& worldEvent) override;

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;

private:
    // Second half of Enter: run at once when coming from the start or pause state or without a
    // fade controller, otherwise from the fade's callback.
    void OnEntered();
    // The platform's main-menu screen; none until the menus exist.
    Game::UI::ViewControllerBase* ShowMainMenuScreen();

    // Shown in Enter and hidden in Exit; like the two references below it may be empty, and then
    // its step is skipped.
    engine::Ref<engine::GameObject> _menuWorld;
    engine::Ref<engine::GameObject> _menuWorldWoodhewTree;
    engine::Ref<engine::GameObject> _arcadeMachine;
    // The x position given to the tree on mobile; the value here is the default when Fields
    // supplies none.
    float _woodhewTreeIPadOffset = 1.2f;
    float _woodhewTreeIPhoneOffset = 2.5f;
    // Replaced each time the screen is shown, both on entry and after ArcadeGameCompleted.
    engine::Ref<Game::UI::ViewControllerBase> _mainMenuViewController;
    // The injected pointers start null and are not deleted by this class.
    Game::InputPlayersManager* _inputPlayersManager = nullptr;
    Game::SceneLoader* _sceneLoader = nullptr;
    Game::UI::ViewControllers::FadeInOutController* _fadeInOutController = nullptr;
    Game::Graphics::BackgroundController* _backgroundController = nullptr;
    Core::Audio::MusicController* _musicController = nullptr;
    Game::Model::GameModel* _gameModel = nullptr;
};

}  // namespace GameStates
