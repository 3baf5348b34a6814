#pragma once
// Lies over a play state while the game is paused: time stands still, the controllers use the
// menu maps and the music waits. The pause popup runs the four actions below.

#include <string>

#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "foundation/game_states/GameStateBase.h"

namespace engine::audio {
class AudioSource;
}
namespace Game {
class InputPlayersManager;
}
namespace Game::CoreSystems {
class PlayersController;
}
namespace Game::UI::ViewControllers {
class FadeInOutController;
}
namespace Core::Audio {
class MusicController;
}

namespace GameStates {

class PauseState : public QTools::Modules::GameStates::GameStateBase, public engine::di::IInjectable {
public:
    // Set once the player chose restart; the state below reads it when entered again.
    bool RestartRequest() const { return _restartRequest; }
    void SetRestartRequest(bool request) { _restartRequest = request; }

    // The popup's four actions.
    void Resume();
    void Restart();
    void ToggleSecondPlayer();
    void Quit();
    // The second-player button's label: "disconnect_2p" while the second player plays, else
    // "connect_2p", translated.
    std::string SecondPlayerButtonText() const;

    void Enter(QTools::Modules::GameStates::IGameState* from) override;
    void Exit(QTools::Modules::GameStates::IGameState* to) override;
    void Tick() override {}

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;

private:
    // The pause popup comes with the screens; until then nothing shows the actions.
    void ShowPopup();

    engine::Ref<engine::audio::AudioSource> _enterPauseStateSfx;
    Game::InputPlayersManager* _inputPlayersManager = nullptr;
    Game::CoreSystems::PlayersController* _playersController = nullptr;
    Game::UI::ViewControllers::FadeInOutController* _fadeInOutController = nullptr;
    Core::Audio::MusicController* _musicController = nullptr;
    bool _restartRequest = false;
};

}  // namespace GameStates
