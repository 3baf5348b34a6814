#pragma once
// The popup that stops two-player play while a player has no pad: each player's pad icon stays
// lit while that player holds a pad and blinks while it does not. It closes itself once both
// players have one; resuming the game is the pause screen's job.

#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "screens/ui_controller/ViewControllerBase.h"

namespace engine::ui {
class Image;
}
namespace Game {
class InputPlayersManager;
}

class NoControllersPopup : public Game::UI::ViewControllerBase, public engine::di::IInjectable {
public:
    // The first or second input player holds at least one joystick.
    bool MainPlayerHasController() const;
    bool SecondPlayerHasController() const;
    // The blink of a missing pad's icon at a real time (seconds since start-up).
    bool BlinkOn(double realTime) const;

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;
    void Update() override;

private:
    engine::Ref<engine::ui::Image> _mainPlayerController;
    engine::Ref<engine::ui::Image> _secondPlayerController;
    float _blinkFrequency = 1;
    Game::InputPlayersManager* _inputPlayersManager = nullptr;
};
