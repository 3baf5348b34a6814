/*
 * Freezes the game while a popup offers resume, restart, quit and the second-player toggle. Enter
 * stops time and music, shows the popup and announces the pause; Exit reverses this however the
 * pause ends. The popup's callbacks only ask the state manager to pop or switch, so the unfreezing
 * stays in Exit. The second player's playing flag, kept in the input player, decides both the
 * toggle's action and its label.
 */
#include "flow/states/PauseState.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Player.h"
#include "flow/input_players/InputPlayersManager.h"
#include "flow/players/PlayersController.h"
#include "flow/startup/SecondPlayerDisconnected.h"
#include "flow/states/MainMenuState.h"
#include "flow/states/StatesByName.h"
#include "foundation/audio/MusicController.h"
#include "foundation/game_states/GameStatesManager.h"
#include "foundation/localization/LocalizationSystem.h"
#include "foundation/world_events/WorldSimulation.h"
#include "foundation/world_events/events/GamePausedEvent.h"
#include "hero/input/TouchControlsController.h"
#include "hero/woodhew/WoodhewCharacterController.h"
#include "screens/results/BasePauseViewController.h"
#include "screens/transitions/FadeInOutController.h"
#include "screens/ui_controller/UIController.h"

namespace GameStates {

WOODHEW_TYPE(PauseState, "GameStates.PauseState") {}

using Game::Gameplay::WorldEvents::WorldSimulation;
using Game::Gameplay::WorldEvents::Events::GamePausedEvent;
using QTools::Modules::GameStates::IGameState;

namespace {
constexpr std::string_view kPausePopup = "Game.UI.ViewControllers.PauseViewControllerMobile";

// Null when there is no manager, so callers have a single null check to make.
engine::input::Player* SecondInputPlayer(const Game::InputPlayersManager* manager) {
    return manager ? manager->SecondPlayer() : nullptr;
}
}  // namespace

void PauseState::Fields(engine::FieldVisitor& v) {
    GameStateBase::Fields(v);
    v.Field("_enterPauseStateSfx", _enterPauseStateSfx);
}

void PauseState::InjectDependencies(engine::di::Injector& in) {
    in.Get(_inputPlayersManager);
    in.Get(_playersController);
    in.Get(_fadeInOutController);
    in.Get(_musicController);
}

void PauseState::Enter(IGameState*) {
    if (auto* controls = engine::FindObjectOfType<Game::Input::TouchControlsController>(true))
        controls->ShowButtons(Game::Input::TouchControlsController::ButtonsMap::None);
    // Time stands still from here until Exit, so whatever runs during the pause must not depend on
    // scaled time.
    engine::Time::SetTimeScale(0);
    // Cleared on each entry, so a true value can only come from a restart chosen in this pause.
    _restartRequest = false;
    if (_inputPlayersManager) _inputPlayersManager->SetControllersForMenu();
    if (_musicController) _musicController->PauseMusic();
    if (_enterPauseStateSfx) _enterPauseStateSfx->Play();
    ShowPopup();
    // Fired last, when time, music and popup are already in their paused state for the listeners.
    WorldSimulation::FireEvent(GamePausedEvent(true));
}

void PauseState::ShowPopup() {
    auto* popup = dynamic_cast<Game::UI::ViewControllers::BasePauseViewController*>(ShowPopupNamed(kPausePopup));
    if (!popup) return;  // logged by the switcher; the pause goes on without its popup
    popup->SetResumeRequestCallback([this] { Resume(); });
    popup->SetRestartRequestCallback([this] { Restart(); });
    popup->SetQuitRequestCallback([this] { Quit(); });
    // The label is read again after the toggle, since the toggle has just changed the flag it
    // depends on. The callback holds the popup itself as well as this state.
    popup->SetToggleSecondPlayerCallback([this, popup] {
        ToggleSecondPlayer();
        popup->SetToggleSecondPlayerButtonText(SecondPlayerButtonText());
    });
    popup->SetToggleSecondPlayerButtonText(SecondPlayerButtonText());
}

std::string PauseState::SecondPlayerButtonText() const {
    const engine::input::Player* second = SecondInputPlayer(_inputPlayersManager);
    // The label names the action, not the state: a playing second player gives "disconnect_2p",
    // while an idle or absent one gives "connect_2p".
    return LocalizationSystem::Get(second && second->isPlaying() ? "disconnect_2p" : "connect_2p")
        .first;
}

void PauseState::Resume() {
    // Popping leads to Exit, which restarts time and music; nothing is undone here.
    if (Manager()) Manager()->PopState();
}

void PauseState::Restart() {
    auto restart = [this] {
        // Set before the pop, so the request is already visible when the state underneath takes
        // over.
        _restartRequest = true;
        if (Manager()) Manager()->PopState();
    };
    // Only a fade in: the pop waits for its callback, and fading back out is left to whoever
    // handles the restart.
    if (_fadeInOutController) _fadeInOutController->FadeIn(restart);
    else restart();
}

void PauseState::ToggleSecondPlayer() {
    engine::input::Player* second = SecondInputPlayer(_inputPlayersManager);
    if (!second) return;
    second->SetPlaying(!second->isPlaying());  // the popup reads the new label
    if (second->isPlaying()) return;  // the second hero comes with the next spawn
    // Reached only when the second player has just been switched off. The hero is destroyed before
    // the event is fired, and the event goes out even if there was no hero.
    if (_playersController && _playersController->SecondPlayer())
        _playersController->DestroyPlayer(&_playersController->SecondPlayer()->transform());
    WorldSimulation::FireEvent(Game::SecondPlayerDisconnected{});
}

void PauseState::Quit() {
    auto quit = [this] {
        // A switch rather than a pop, since the level is being left. MainMenuState recognizes
        // PauseState as its origin and adds no fade of its own.
        if (Manager()) Manager()->SwitchState<MainMenuState>();
    };
    if (_fadeInOutController) _fadeInOutController->FadeInOut(quit);
    else quit();
}

void PauseState::Exit(IGameState*) {
    if (_musicController) _musicController->ResumeMusic();
    // Set to 1 outright, not to the scale that was in force before the pause.
    engine::Time::SetTimeScale(1);
    if (auto* ui = FindUIController()) ui->HidePopups();
    // Matches the event with true from Enter, so listeners get one pair per pause.
    WorldSimulation::FireEvent(GamePausedEvent(false));
}

}  // namespace GameStates
