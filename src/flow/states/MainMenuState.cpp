/*
 * Runs the main menu in two steps. Enter sets up the menu world, background and music at once,
 * while OnEntered shows the screen, sets the controller maps and unloads level scenes, either
 * directly or from the fade's callback. Between Enter and Exit the state listens for
 * ArcadeGameCompleted, which brings the main-menu screen up again. Most collaborators are
 * optional: a null one just skips its step.
 */
#include "flow/states/MainMenuState.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Player.h"
#include "flow/cameras/AdjustCameraSize.h"
#include "flow/input_players/InputPlayersManager.h"
#include "flow/scene_loading/SceneLoader.h"
#include "flow/startup/GameEngine.h"
#include "flow/states/PauseState.h"
#include "flow/states/StartState.h"
#include "flow/states/StatesByName.h"
#include "foundation/audio/MusicController.h"
#include "foundation/cheats/CheatManager.h"
#include "foundation/effects/BackgroundController.h"
#include "foundation/model/GameModel.h"
#include "foundation/world_events/WorldSimulation.h"
#include "screens/arcade/ArcadeGameCompleted.h"
#include "screens/transitions/FadeInOutController.h"
#include "screens/ui_controller/BaseMainMenuViewController.h"

namespace GameStates {

WOODHEW_TYPE(MainMenuState, "GameStates.MainMenuState") {}

using Game::GameEngine;
using Game::Gameplay::WorldEvents::IWorldEvent;
using Game::Gameplay::WorldEvents::WorldSimulation;
using QTools::Modules::GameStates::IGameState;

// The base class fields are visited first. The names are plain strings, so renaming a member does
// not rename its field.
void MainMenuState::Fields(engine::FieldVisitor& v) {
    GameStateBase::Fields(v);
    v.Field("_menuWorld", _menuWorld);
    v.Field("_menuWorldWoodhewTree", _menuWorldWoodhewTree);
    v.Field("_arcadeMachine", _arcadeMachine);
    v.Field("_woodhewTreeIPadOffset", _woodhewTreeIPadOffset);
    v.Field("_woodhewTreeIPhoneOffset", _woodhewTreeIPhoneOffset);
}

void MainMenuState::InjectDependencies(engine::di::Injector& in) {
    in.Get(_inputPlayersManager);
    in.Get(_sceneLoader);
    in.Get(_fadeInOutController);
    in.Get(_backgroundController);
    in.Get(_musicController);
    in.Get(_gameModel);
}

void MainMenuState::Enter(IGameState* from) {
    engine::Log::Info("Entering Main Menu State");
    const bool mobile = GameEngine::Platform == GameEngine::GamePlatform::Mobile;
    if (mobile && _menuWorldWoodhewTree) {
        const bool phone = GameEngine::Device == GameEngine::UserDevice::iPhone ||
                           GameEngine::Device == GameEngine::UserDevice::iPhoneX;
        // Both phone values share one offset and every other mobile device takes the tablet one:
        // with the defaults, x is 2.5 on a phone and 1.2 otherwise. The call sets the whole
        // position, so y and z become 0 whatever they were.
        _menuWorldWoodhewTree->transform().SetPosition(
            {phone ? _woodhewTreeIPhoneOffset : _woodhewTreeIPadOffset, 0, 0});
    }
    // A static flag, so the value outlives this state; Exit does not change it back.
    Game::Cameras::AdjustCameraSize::AllowTwoPlayersCameraSize = false;
    if (_arcadeMachine) _arcadeMachine->SetActive(mobile);
    if (_inputPlayersManager) _inputPlayersManager->DisconnectSecondPlayer();

    // These two entries skip the fade. PauseState::Quit already makes the switch from inside its
    // own FadeInOut when it has a fade controller, so another fade here would run on top of it.
    if (dynamic_cast<StartState*>(from) || dynamic_cast<PauseState*>(from)) {
        engine::Log::Info("Entering from start or pause state");
        OnEntered();
        engine::Log::Info("Entered from start or pause state");
    } else if (_fadeInOutController) {
        // The callback keeps a plain this pointer. The code below does not depend on it, so the
        // menu world and music are started whether or not the screen is up yet.
        _fadeInOutController->FadeInOut([this] { OnEntered(); });
    } else {
        OnEntered();
    }

    if (_backgroundController) _backgroundController->Show(kMenuBackground);
    engine::Log::Info("Playing menu music");
    if (_musicController) _musicController->PlayMusic("m_menu_1");
    if (_menuWorld) _menuWorld->SetActive(true);
    // Paired with the unregistering in Exit; without that the state would go on getting the event
    // after leaving the menu.
    WorldSimulation::RegisterListener<ArcadeGameCompleted>(this);
    engine::Log::Info("Entered Main Menu State");
}

namespace {

void InitializeMainMenu(Game::UI::ViewControllerBase* screen) {
    // The cast also gives null for a null screen, so a screen that could not be shown is simply
    // left uninitialized.
    if (auto* menu = dynamic_cast<Game::UI::ViewControllers::BaseMainMenuViewController*>(screen))
        menu->Initialize(nullptr);
}

}  // namespace

Game::UI::ViewControllerBase* MainMenuState::ShowMainMenuScreen() {
    // Mobile has its own screen; every other platform shares the second one. Both are initialized
    // the same way.
    if (GameEngine::Platform == GameEngine::GamePlatform::Mobile) {
        engine::Log::Info("Getting UI Controller Instance");
        engine::Log::Info("Showing MainMenuMobileViewController");
        auto* screen = ShowScreenNamed("Game.UI.ViewControllers.MainMenuMobileViewController");
        engine::Log::Info("Before MainMenuMobileViewController Init");
        InitializeMainMenu(screen);
        engine::Log::Info("Showed MainMenuMobileViewController");
        return screen;
    }
    auto* screen = ShowScreenNamed("Game.UI.ViewControllers.MainMenuViewController");
    InitializeMainMenu(screen);
    return screen;
}

void MainMenuState::OnEntered() {
    _mainMenuViewController.Reset(ShowMainMenuScreen());
    if (_inputPlayersManager) _inputPlayersManager->SetControllersForMenu();
    // Done here and not in Enter, so on a faded entry the level scenes stay loaded until the fade
    // calls back. The count check skips the unload when nothing is loaded.
    if (_sceneLoader && _sceneLoader->LoadedScenesCount() > 0) _sceneLoader->UnloadAllScenes();
}

void MainMenuState::Tick() {
    // Polled on each tick; once the cheat is active the flow leaves for the map editor.
    if (CheatManager::Instance()->IsActivated("mapeditor", true)) {
        SwitchStateNamed(Manager(), "GameStates.MapEditorState");
        return;
    }
    // Clicks on the menu world (the arcade cabinet) go through the main-menu screen, which comes
    // with the menus; with no screen shown there is nothing to click.
}

void MainMenuState::ProcessEvent(IWorldEvent& worldEvent) {
    // Only the screen is shown again and its reference replaced; controller maps and scenes are
    // left as OnEntered set them.
    if (dynamic_cast<ArcadeGameCompleted*>(&worldEvent)) _mainMenuViewController.Reset(ShowMainMenuScreen());
}

// Only the menu world and the listener are undone here; the music, background and screen are not
// touched.
void MainMenuState::Exit(IGameState*) {
    if (_menuWorld) _menuWorld->SetActive(false);
    WorldSimulation::UnRegisterListener<ArcadeGameCompleted>(this);
}

}  // namespace GameStates
