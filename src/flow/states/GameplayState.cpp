/*
 * Runs a level from loading to its end. Enter registers the event listeners and either resumes
 * after a pause or starts a fresh load, whose callback sets up the level and spawns the heroes. A
 * hero's death leads through its animation to a bubble that can bring it back, or, when nobody is
 * left, to a restart or game over. Loads, fades and animations finish later, so several callbacks
 * first check that this is still the current state. The flags _ready, _allowPause and
 * _deathWithoutRescuePending decide what Tick and a further death may do.
 */
#include "flow/states/GameplayState.h"

#include <exception>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Player.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "flow/cameras/AdjustCameraSize.h"
#include "flow/cameras/VirtualCameraGameplay.h"
#include "flow/cameras/VirtualCamerasManager.h"
#include "flow/input_players/InputPlayersManager.h"
#include "flow/level_builder/LevelStarterFromTextAsset.h"
#include "flow/level_core/PlayerArrivedAtFinishedArea.h"
#include "flow/level_runtime/SwitchesSystem.h"
#include "flow/players/PlayersController.h"
#include "flow/scene_loading/SceneLoader.h"
#include "flow/states/LevelFreshStartState.h"
#include "flow/states/MainMenuState.h"
#include "flow/states/PauseState.h"
#include "flow/states/StatesByName.h"
#include "foundation/audio/MusicController.h"
#include "foundation/cheats/CheatManager.h"
#include "foundation/effects/BackgroundController.h"
#include "foundation/effects/WorldParticlesManager.h"
#include "foundation/game_states/GameStatesManager.h"
#include "foundation/levels/LevelsManager.h"
#include "foundation/model/GameLevel.h"
#include "foundation/model/GameModel.h"
#include "foundation/world_events/WorldSimulation.h"
#include "foundation/world_events/events/LevelCompleted.h"
#include "hero/characters/BubbleCharacter.h"
#include "hero/input/TouchControlsController.h"
#include "hero/woodhew/WoodhewCharacterController.h"
#include "hero/woodhew/WoodhewDeathAnimation.h"
#include "hero/woodhew/WoodhewHealth.h"
#include "screens/arcade/ArcadeGameCompleted.h"
#include "screens/arcade/StartArcadeGameEvent.h"
#include "screens/navigation/ControllersWatchdog.h"
#include "screens/transitions/FadeInOutController.h"

namespace GameStates {

WOODHEW_TYPE(GameplayState, "GameStates.GameplayState") {}

using Game::Gameplay::LevelCore::PlayerArrivedAtFinishedArea;
using Game::Gameplay::WorldEvents::IWorldEvent;
using Game::Gameplay::WorldEvents::WorldSimulation;
using Game::Gameplay::WorldEvents::Events::LevelCompleted;
using Game::Model::GameLevel;
using QTools::Modules::GameStates::IGameState;

using TouchButtons = Game::Input::TouchControlsController::ButtonsMap;

namespace {
// The one on-screen control set, when the scene has one.
void ShowTouchControls(TouchButtons buttons) {
    if (auto* controls = engine::FindObjectOfType<Game::Input::TouchControlsController>(true)) controls->ShowButtons(buttons);
}

// These states are switched to by string, so the text has to equal the registered type name, as it
// does for GameOverState.
constexpr std::string_view kSuccessState = "GameStates.SuccessState";
constexpr std::string_view kGameOverState = "GameStates.GameOverState";
// One shared scene serves every text-asset level; its starter builds the objects after the load.
constexpr std::string_view kPlayLevelAssetScene = "PlayLevelAsset";
constexpr std::string_view kGameplayScreen = "Game.UI.ViewControllers.GameplayViewController";
}  // namespace

void GameplayState::InjectDependencies(engine::di::Injector& in) {
    in.Get(_virtualCamerasManager);
    in.Get(_gameModel);
    in.Get(_playersController);
    in.Get(_sceneLoader);
    in.Get(_inputPlayersManager);
    in.Get(_levelsManager);
    in.Get(_backgroundController);
    in.Get(_fadeInOutController);
    in.Get(_musicController);
    in.Get(_switchesSystem);
    // The watchdog may be absent, and Tick then treats the controller as connected.
    in.Optional(_controllersWatchdog);
}

// Serves two cases: coming back from a pause keeps the level and its flags, while any other
// previous state, or none, starts the level afresh.
void GameplayState::Enter(IGameState* from) {
    Game::Cameras::AdjustCameraSize::AllowTwoPlayersCameraSize = true;
    // Exit removes these four even when going to a pause, so they are registered on every entry,
    // before the pause case can return.
    WorldSimulation::RegisterListener<LevelCompleted>(this);
    WorldSimulation::RegisterListener<StartArcadeGameEvent>(this);
    WorldSimulation::RegisterListener<ArcadeGameCompleted>(this);
    WorldSimulation::RegisterListener<PlayerArrivedAtFinishedArea>(this);
    if (_inputPlayersManager) _inputPlayersManager->SetControllersForGameplay();

    if (auto* pause = dynamic_cast<PauseState*>(from)) {
        if (pause->RestartRequest()) {
            Manager()->SwitchState<LevelFreshStartState>();
            // Another state has taken over, so nothing further may be done for this one.
            return;
        }
        ShowTouchControls(TouchButtons::Gameplay);
        auto* main = _playersController ? _playersController->MainPlayer() : nullptr;
        auto* health = main ? main->Health() : nullptr;
        if (!health || !health->Alive()) DeathWithoutRescue();
        return;
    }

    if (auto* camera = _virtualCamerasManager
                           ? _virtualCamerasManager->GetVirtualCamera<Game::Cameras::VirtualCameraGameplay>()
                           : nullptr)
        camera->ClearPlayers();
    if (_playersController) _playersController->DestroyPlayers();
    // The flags are reset before the load begins, because the load's callback sets _ready and a
    // later reset would undo it.
    _ready = false;
    _allowPause = false;
    _deathWithoutRescuePending = false;
    if (const GameLevel* level = LevelFreshStartState::CurrentLevelOrBackToMenu(_gameModel, _levelsManager, Manager()))
        SpawnLevel(*level, [this] { OnLevelReady(); });
    WorldSimulation::Freeze = false;
}

// Clears the old scenes, activates the gameplay camera, loads the level's scene and then sets the
// level up. If the level is of another type or there is no scene loader, it returns without
// calling onReady.
void GameplayState::SpawnLevel(const GameLevel& level, std::function<void()> onReady) {
    if (_sceneLoader) _sceneLoader->UnloadAllScenes();
    if (_virtualCamerasManager) _virtualCamerasManager->SetActive<Game::Cameras::VirtualCameraGameplay>();

    std::string scene;
    if (level.LevelType() == GameLevel::LevelTypes::LevelAsset) scene = kPlayLevelAssetScene;
    else if (level.LevelType() == GameLevel::LevelTypes::SceneName) scene = level.SceneName();
    else return;  // boss levels belong to their own states
    if (!_sceneLoader) return;
    // The record outlives the load; the callback must not hold a pointer into a catalogue that
    // a later load could replace, so it keeps the index.
    const int index = level.Index();
    _sceneLoader->LoadScene(scene, [this, index, onReady = std::move(onReady)] {
        // Looked up again by index after the load; if the record is gone, neither the set-up nor
        // onReady runs.
        const GameLevel* loaded = _levelsManager ? _levelsManager->GetLevelByIndex<GameLevel>(index) : nullptr;
        if (!loaded) return;
        InitializeLevel(*loaded);
        // Also reached when the level could not be built and the menu was asked for, so both ready
        // handlers test the current state first.
        if (onReady) onReady();
    });
}

// Music, background and particles are set for both kinds of level. A scene level already has its
// objects and gets its heroes at once; a text-asset level gets them from the starter's callback.
void GameplayState::InitializeLevel(const GameLevel& level) {
    if (_musicController) _musicController->PlayMusic(level.MusicId());
    if (_backgroundController) _backgroundController->Show(level.BackgroundId());
    Game::Graphics::WorldParticlesManager::Instance()->Play(level.WorldParticlesId());

    if (level.LevelType() != GameLevel::LevelTypes::LevelAsset) {
        SpawnPlayers();
        if (_switchesSystem) _switchesSystem->RestoreSwitchesState();
        return;
    }
    auto* starter = engine::FindObjectOfType<Game::CoreSystems::LevelStarterFromTextAsset>();
    // Stands as the reason when no starter is found, since LoadAndStartLevel is then not called;
    // otherwise the starter can write its own reason here.
    std::string reason = "scene \"" + std::string(kPlayLevelAssetScene) + "\" has no LevelStarterFromTextAsset";
    // The record is re-applied once the starter has built the objects that listen to it; before
    // the build it would reach nobody.
    const bool started = starter && starter->LoadAndStartLevel(level.LevelAsset(), [this] {
        SpawnPlayers();
        if (_switchesSystem) _switchesSystem->RestoreSwitchesState();
    }, &reason);
    if (!started) LeaveUnbuiltLevel(level, reason);
}

void GameplayState::LeaveUnbuiltLevel(const GameLevel& level, const std::string& reason) {
    // Play cannot begin: the menu takes over behind its own transition, and nothing is saved.
    engine::Log::Error(engine::Format("Level {0} cannot be built: {1}; back to the main menu", level.Index(), reason));
    // The check keeps a late failure from pulling the player out of a state that has since
    // replaced this one.
    if (Manager() && Manager()->CurrentState() == this) Manager()->SwitchState<MainMenuState>();
}

// Finishes a fresh entry: from here Tick acts, while pausing has to wait for the delay routine.
void GameplayState::OnLevelReady() {
    if (Manager() && Manager()->CurrentState() != this) return;  // left while loading
    ShowScreenNamed(kGameplayScreen);
    _ready = true;
    StartRoutine(AllowPauseLater());
    ShowTouchControls(TouchButtons::Gameplay);
}

// Leaving the state for anything but a pause stops this routine, so the flag cannot be set after
// the visit has ended.
engine::Routine GameplayState::AllowPauseLater() {
    co_await engine::WaitSeconds(kAllowPauseDelay);
    _allowPause = true;
}

// Old heroes are destroyed first, so a restart does not leave two sets. The main hero is always
// requested, the second only if its input player has joined.
void GameplayState::SpawnPlayers() {
    if (!_playersController) return;
    _playersController->DestroyPlayers();
    SpawnHero(true);
    engine::input::Player* second = _inputPlayersManager ? _inputPlayersManager->SecondPlayer() : nullptr;
    if (second && second->isPlaying()) SpawnHero(false);
    // The heroes exist before the scene loader has finished, so they stay frozen until it reports
    // no load in progress.
    _playersController->FreezePlayers(true);
    StartRoutine(UnfreezeWhenLoaded());
}

// Returns the new hero, or null if none was spawned. _playersController must be set, as it is used
// unchecked here; both callers run only after it has been tested.
engine::Transform* GameplayState::SpawnHero(bool main, bool settleOnGround) {
    engine::input::Player* input = nullptr;
    if (_inputPlayersManager) input = main ? _inputPlayersManager->MainPlayer() : _inputPlayersManager->SecondPlayer();
    engine::Transform* hero = main ? _playersController->SpawnMainPlayer(input) : _playersController->SpawnSecondPlayer(input);
    if (!hero) return nullptr;
    auto* controller = hero->gameObject().GetComponent<Game::Gameplay::Characters::Woodhew::WoodhewCharacterController>();
    if (!controller) return hero;
    // The subscription belongs to this hero's health, so each respawned hero is hooked up anew;
    // otherwise its next death would go unnoticed.
    if (auto* health = controller->Health()) health->OnDied += {this, &GameplayState::OnPlayerDied};
    if (settleOnGround) controller->TryToWarpToGround();
    return hero;
}

engine::Routine GameplayState::UnfreezeWhenLoaded() {
    Game::SceneLoader* loader = _sceneLoader;
    // Without a loader the condition is false from the start, so the players are released without
    // waiting for a load.
    co_await engine::WaitWhile([loader] { return loader && loader->LoadingScene(); });
    if (_playersController) _playersController->FreezePlayers(false);
}

// Takes the hero out of the camera, notes whether it was the main one, and leaves the rest to
// AfterDeathAnimation, either at the end of the animation or at once if the hero has none.
void GameplayState::OnPlayerDied(engine::Transform* playerTransform) {
    if (!playerTransform) {
        engine::Log::Error("OnPlayerDied:PlayerTransform is null!");
        return;
    }
    if (auto* camera = _virtualCamerasManager
                           ? _virtualCamerasManager->GetVirtualCamera<Game::Cameras::VirtualCameraGameplay>()
                           : nullptr)
        camera->RemovePlayer(playerTransform);
    const auto* controller =
        playerTransform->gameObject().GetComponent<Game::Gameplay::Characters::Woodhew::WoodhewCharacterController>();
    // Read while the hero still exists, because the respawn needs it after the hero has been
    // destroyed.
    const bool main = controller && controller->IsMainPlayer();
    auto* death = playerTransform->gameObject().GetComponent<Game::Gameplay::Characters::Woodhew::WoodhewDeathAnimation>();
    if (!death) {
        AfterDeathAnimation(playerTransform, main);
        return;
    }
    // The fall's tween dies with the hero, so a hero destroyed meanwhile never gets here.
    death->Play([this, playerTransform, main] { AfterDeathAnimation(playerTransform, main); });
}

// Destroys the dead hero and then decides: with a survivor a bubble appears, with nobody alive the
// level is lost.
void GameplayState::AfterDeathAnimation(engine::Transform* playerTransform, bool main) {
    if (!_playersController) return;
    _playersController->DestroyPlayer(playerTransform);
    // A loss is already being handled, so this hero is removed but gets no bubble.
    if (_deathWithoutRescuePending) return;
    if (!_playersController->AnyPlayerAlive()) {
        DeathWithoutRescue();
        return;
    }
    auto* bubble = _playersController->SpawnBubble(main);
    if (!bubble) return;
    // The bubble follows the surviving hero, and the flag captured below makes its pop bring back
    // the same hero, main or second, that died.
    bubble->SetTargetToFollow(_playersController->CurrentAlivePlayer());
    bubble->SetDestroyedCallback([this, bubble, main] { RespawnFromBubble(bubble, main); });
}

// Puts the hero where the bubble popped, unless something on the Default layer is within the probe
// radius there. If a bubble pops at (4, 2) inside a wall while the survivor stands at (6, 1), the
// hero appears at (6, 1).
void GameplayState::RespawnFromBubble(const Game::Gameplay::Characters::BubbleCharacter* bubble, bool main) {
    // Called from the bubble's own pop, so the bubble is still there.
    engine::Vec3 position = bubble->transform().position();
    const int defaultLayer = engine::PhysicsLayers::NameToLayer("Default");
    const engine::QueryFilter filter{engine::LayerMask::Of(defaultLayer)};
    if (engine::Transform* survivor = _playersController->CurrentAlivePlayer();
        survivor && engine::Physics2D::OverlapCircle(position.xy(), kRespawnProbeRadius, filter))
        position = survivor->position();
    // The false skips the warp to the ground, and the position is set after spawning, so the hero
    // ends up exactly at the chosen point.
    if (engine::Transform* hero = SpawnHero(main, false)) hero->SetPosition(position);
}

// Takes a life and restarts, or ends the game. With 3 lives the count drops to 2 and the level
// restarts; with 1 it stays at 1 and the game is over, as it also is without a lives record.
void GameplayState::DeathWithoutRescue() {
    // When two heroes die together, both animations can end up here; the second call must not cost
    // another life.
    if (_deathWithoutRescuePending) return;
    _deathWithoutRescuePending = true;
    _allowPause = false;
    auto* lives = _gameModel ? _gameModel->Lifes.get() : nullptr;
    const bool restart = lives && lives->Value() > 1;
    if (restart) lives->SetValue(lives->Value() - 1);
    // The decision is captured, not worked out again: going from 2 lives to 1 still means a
    // restart, though a fresh test for more than 1 would now fail.
    auto next = [this, restart] {
        // The state may have been left during the fade, and its successor must not be replaced.
        if (Manager() && Manager()->CurrentState() != this) return;
        if (restart) RestartAfterDeath();
        else SwitchStateNamed(Manager(), kGameOverState);
    };
    if (_fadeInOutController) _fadeInOutController->FadeInOut(next);
    else next();
}

// Reloads the level without leaving the state, so Enter and Exit do not run and the event
// listeners stay registered.
void GameplayState::RestartAfterDeath() {
    const GameLevel* level = LevelFreshStartState::CurrentLevelOrBackToMenu(_gameModel, _levelsManager, Manager());
    if (!level) return;
    SpawnLevel(*level, [this] { OnRestartReady(); });
    if (engine::input::Player* main = _inputPlayersManager ? _inputPlayersManager->MainPlayer() : nullptr) {
        // Everything is switched off first, so only the gameplay map is left on, whatever was
        // active at the time of death.
        main->SetAllMapsEnabled(false);
        main->SetMapsEnabled(true, Game::InputPlayersManager::GameplayMap);
    }
}

// Unlike OnLevelReady it neither shows the screen nor sets _ready, as both remain from the first
// start.
void GameplayState::OnRestartReady() {
    if (Manager() && Manager()->CurrentState() != this) return;
    // Cleared only now, so a death reported during the reload cannot take another life.
    _deathWithoutRescuePending = false;
    StartRoutine(AllowPauseLater());
}

// Does nothing until the first level is ready. The cheat is tested before the pause flag, so it
// also works while pausing is not allowed.
void GameplayState::Tick() {
    if (!_ready) return;
    if (CheatManager::Instance()->IsActivated("finish_level", true)) {
        SwitchStateNamed(Manager(), kSuccessState);
        return;
    }
    if (!_allowPause) return;
    const bool controllerLost = _controllersWatchdog && !_controllersWatchdog->CheckPlayerControllerStatus();
    engine::input::Player* main = _inputPlayersManager ? _inputPlayersManager->MainPlayer() : nullptr;
    // A lost controller opens the pause just as the button does, so play does not run on without
    // input.
    if (controllerLost || (main && main->GetButtonDown("Pause"))) Manager()->PushState<PauseState>();
}

void GameplayState::ProcessEvent(IWorldEvent& worldEvent) {
    if (dynamic_cast<PlayerArrivedAtFinishedArea*>(&worldEvent)) {
        _allowPause = false;
        return;
    }
    // An exception while completing the level is logged here instead of travelling back to whoever
    // sent the event.
    try {
        if (dynamic_cast<LevelCompleted*>(&worldEvent)) ProcessLevelCompleted();
        // The arcade games and their overlay come with the cabinets.
    } catch (const std::exception& e) {
        engine::Log::Error(engine::Format("Error while processing event: {0}", std::string(e.what())));
    }
}

// Removes the heroes before the switch, so none can die or act once the level counts as completed.
void GameplayState::ProcessLevelCompleted() {
    if (_playersController) _playersController->DestroyPlayers();
    SwitchStateNamed(Manager(), kSuccessState);
}

void GameplayState::Exit(IGameState* to) {
    ShowTouchControls(TouchButtons::None);
    // Mirrors the registrations in Enter; an event type added there has to be removed here as
    // well.
    WorldSimulation::UnRegisterListener<LevelCompleted>(this);
    WorldSimulation::UnRegisterListener<StartArcadeGameEvent>(this);
    WorldSimulation::UnRegisterListener<ArcadeGameCompleted>(this);
    WorldSimulation::UnRegisterListener<PlayerArrivedAtFinishedArea>(this);
    // A pause leaves routines, particles, heroes and scenes in place, because Enter resumes with
    // them.
    if (dynamic_cast<PauseState*>(to)) return;
    // A pause allowed late by this visit's routine must not reach the next visit.
    StopAllRoutines();
    Game::Graphics::WorldParticlesManager::Instance()->Stop();
    // The success state keeps the level's scenes loaded behind it; SpawnLevel unloads them when
    // play next starts.
    if (IsStateNamed(to, kSuccessState)) return;
    if (_sceneLoader) _sceneLoader->UnloadAllScenes();
}

}  // namespace GameStates
