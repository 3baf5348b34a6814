/*
 * Ends play after the last life: on entry it silences the level, shows the game-over screen and
 * hands the controllers to the menu. From then on the state only waits, as the callbacks given to
 * the screen make the next state change.
 */
#include "flow/states/GameOverState.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "flow/input_players/InputPlayersManager.h"
#include "flow/scene_loading/SceneLoader.h"
#include "flow/startup/GameEngine.h"
#include "flow/states/LevelFreshStartState.h"
#include "flow/states/MainMenuState.h"
#include "flow/states/StatesByName.h"
#include "foundation/game_states/GameStatesManager.h"
#include "screens/results/GameOverViewController.h"
#include "screens/ui_controller/UIController.h"

namespace GameStates {

WOODHEW_TYPE(GameOverState, "GameStates.GameOverState") {}

using QTools::Modules::GameStates::IGameState;

void GameOverState::InjectDependencies(engine::di::Injector& in) {
    in.Get(_inputPlayersManager);
    in.Get(_sceneLoader);
}

void GameOverState::Enter(IGameState*) {
    SilenceLevel();
    ShowScreen();
    if (_inputPlayersManager) _inputPlayersManager->SetControllersForMenu();
}

// Disables the audio sources under each root object of the active scene. It does not turn them on
// again, so the sound returns only with newly loaded objects.
void GameOverState::SilenceLevel() const {
    engine::Scene* active = engine::SceneManager::Get().GetActiveScene();
    // Sources in "Main" are left alone, as that scene is not a level and would stay silent
    // afterwards.
    if (!active || active->name() == "Main") return;
    for (engine::GameObject* root : active->GetRootGameObjects())
        for (auto* source : root->GetComponentsInChildren<engine::audio::AudioSource>()) source->SetEnabled(false);
}

void GameOverState::ShowScreen() {
    using namespace Game::UI::ViewControllers;
    auto* ui = FindUIController();
    // Asks for the manager when the player chooses, not when the screen is built, and does nothing
    // if there is none by then.
    auto freshStart = [this] {
        if (Manager()) Manager()->SwitchState<LevelFreshStartState>();
    };
    // The mobile screen is given just the restart action; the desktop one below also gets a way to
    // the main menu.
    if (Game::GameEngine::Platform == Game::GameEngine::GamePlatform::Mobile) {
        auto* screen = ui ? ui->Show<GameOverMobileViewController>() : nullptr;
        if (!screen) return engine::Log::Error("The game-over screen is missing");
        screen->Init(freshStart);
        return;
    }
    // A missing UI controller and a missing screen both end as null, so one check covers the two.
    auto* screen = ui ? ui->Show<GameOverViewController>() : nullptr;
    if (!screen) return engine::Log::Error("The game-over screen is missing");
    screen->SetRestartRequestCallback(freshStart);
    screen->SetMainMenuRequestCallback([this] {
        if (Manager()) Manager()->SwitchState<MainMenuState>();
    });
}

}  // namespace GameStates
