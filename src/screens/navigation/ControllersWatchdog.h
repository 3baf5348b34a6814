#pragma once
// Stops two-player play while one of the players has no pad: the gameplay state asks every frame
// (and pauses on false), the pause screen's resume button asks before resuming.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"

namespace Game {
class InputPlayersManager;
}
class NoControllersPopup;

class ControllersWatchdog : public engine::Behaviour, public engine::di::IInjectable {
public:
    // A second hero is playing.
    bool IsMultiplayer() const;
    // True when play can go on; otherwise shows the popup and answers false.
    bool CheckPlayerControllerStatus();

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;

private:
    engine::Ref<NoControllersPopup> _noControllersPopup;
    // Who plays: input player 1 taking part in the game is the second hero (none bound: the
    // input library's player 1).
    Game::InputPlayersManager* _playersController = nullptr;
};
