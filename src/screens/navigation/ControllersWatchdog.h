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
namespace Navigation {
class ISecondPlayerPresence;
}

class ControllersWatchdog : public engine::Behaviour, public engine::di::IInjectable {
public:
    // A second hero is in the game (none bound: nobody holds one).
    bool IsMultiplayer() const;
    // True when play can go on; otherwise shows the popup and answers false.
    bool CheckPlayerControllerStatus();

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;

private:
    engine::Ref<NoControllersPopup> _noControllersPopup;
    Navigation::ISecondPlayerPresence* _playersController = nullptr;
    // The players' pads (none bound: the input library's players 0 and 1).
    Game::InputPlayersManager* _inputPlayersManager = nullptr;
};
