#pragma once
// Fades the on-screen gameplay controls in for touch and mouse users and out while keys or a pad
// are used (in game time, so the fade halts while paused); outside gameplay maps they are off.
// Also applies the touch joystick's follow setting, at start and whenever it changes.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/messenger/Messenger.h"

namespace engine::input {
class Player;
}
namespace engine::ui {
class CanvasGroup;
class OnScreenJoystick;
}
struct TouchJoystickFollowChangedEvent;

class TouchControllerSwitcher : public engine::Behaviour {
public:
    void ChangeJoystickFollow(const TouchJoystickFollowChangedEvent& e);
    engine::input::Player* Player() const { return _player; }

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    engine::Ref<engine::ui::OnScreenJoystick> _touchJoystick;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    float _fadeSpeed = 4;

    engine::input::Player* _player = nullptr;  // owned by the input library
    engine::Messenger::Token _subscription = 0;
};
