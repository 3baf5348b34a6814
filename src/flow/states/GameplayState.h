#pragma once
// Plays one level: loads its scene (or "PlayLevelAsset" and builds its level file), starts its
// music, background and particles, spawns the heroes frozen until the loader is done, allows the
// pause 1 s after the level is ready, and leaves for the results when the level is completed.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/di/Container.h"
#include "foundation/game_states/GameStateBase.h"
#include "foundation/world_events/IWorldEvent.h"

#include <functional>
#include <string>

namespace engine {
class Transform;
}
namespace Game {
class InputPlayersManager;
class SceneLoader;
}
namespace Game::Model {
class GameModel;
class GameLevel;
}
namespace Game::CoreSystems {
class PlayersController;
}
namespace Game::Gameplay {
class SwitchesSystem;
}
namespace Game::Graphics {
class BackgroundController;
}
namespace Game::UI::ViewControllers {
class FadeInOutController;
}
namespace Core::Audio {
class MusicController;
}
namespace QTools::Modules::LevelsSystem {
class LevelsManager;
}
namespace Game::Cameras {
class VirtualCamerasManager;
}
namespace Game::Gameplay::Characters {
class BubbleCharacter;
}
class ControllersWatchdog;

namespace GameStates {

class GameplayState : public QTools::Modules::GameStates::GameStateBase,
                      public engine::di::IInjectable,
                      public Game::Gameplay::WorldEvents::IWorldEventListener {
public:
    static constexpr float kAllowPauseDelay = 1;
    // A popped bubble's hero comes back at the survivor when a wall lies this near the bubble.
    static constexpr float kRespawnProbeRadius = 1;

    void Enter(QTools::Modules::GameStates::IGameState* from) override;
    void Exit(QTools::Modules::GameStates::IGameState* to) override;
    void Tick() override;
    void ProcessEvent(Game::Gameplay::WorldEvents::IWorldEvent& worldEvent) override;

    // Attached to each spawned hero's OnDied.
    void OnPlayerDied(engine::Transform* playerTransform);

    bool Ready() const { return _ready; }
    bool AllowPause() const { return _allowPause; }

    void InjectDependencies(engine::di::Injector& in) override;

private:
    void SpawnLevel(const Game::Model::GameLevel& level, std::function<void()> onReady);
    void InitializeLevel(const Game::Model::GameLevel& level);
    // A level file that cannot be built: logged, back to the main menu.
    void LeaveUnbuiltLevel(const Game::Model::GameLevel& level, const std::string& reason);
    void OnLevelReady();
    void SpawnPlayers();
    engine::Transform* SpawnHero(bool main, bool settleOnGround = true);
    void AfterDeathAnimation(engine::Transform* playerTransform, bool main);
    void RespawnFromBubble(const Game::Gameplay::Characters::BubbleCharacter* bubble, bool main);
    // No hero left to rescue it: one life less and the level again, or game over.
    void DeathWithoutRescue();
    void RestartAfterDeath();
    void OnRestartReady();
    void ProcessLevelCompleted();
    engine::Routine AllowPauseLater();
    engine::Routine UnfreezeWhenLoaded();

    Game::Cameras::VirtualCamerasManager* _virtualCamerasManager = nullptr;
    Game::Model::GameModel* _gameModel = nullptr;
    Game::CoreSystems::PlayersController* _playersController = nullptr;
    Game::SceneLoader* _sceneLoader = nullptr;
    Game::InputPlayersManager* _inputPlayersManager = nullptr;
    QTools::Modules::LevelsSystem::LevelsManager* _levelsManager = nullptr;
    Game::Graphics::BackgroundController* _backgroundController = nullptr;
    Game::UI::ViewControllers::FadeInOutController* _fadeInOutController = nullptr;
    Core::Audio::MusicController* _musicController = nullptr;
    Game::Gameplay::SwitchesSystem* _switchesSystem = nullptr;
    ControllersWatchdog* _controllersWatchdog = nullptr;
    bool _ready = false;
    bool _allowPause = false;
    // From a death without rescue until the level is back: a second death step in that time (the
    // death animation ending after a resume ran it) must not take another life.
    bool _deathWithoutRescuePending = false;
};

}  // namespace GameStates
