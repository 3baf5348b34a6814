/*
 * Buttons are read from the input player at each call, by translated name, whereas the axes are
 * copied by SampleAxes and stay fixed until the next sample. Vibration goes straight to the
 * player's joysticks. Each path checks for a player first, so the component does nothing harmful
 * to its callers while none is assigned.
 */
#include "hero/input/PlayerCharacterInput.h"

#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Controller.h"
#include "engine/input/Player.h"

namespace Game::Input {

// This table and the switch below are separate lists; a new enumerator needs an entry in both.
WOODHEW_ENUM(CharacterInputActions, "Game.Input.CharacterInputActions",
             {{"Jump", 0}, {"Attack", 1}, {"Action", 2}, {"AttackThrow", 3}});

WOODHEW_TYPE(PlayerCharacterInput, "Game.Input.PlayerCharacterInput") {}

std::string_view PlayerCharacterInput::TranslateCharacterInputActionToInputAction(CharacterInputActions action) {
    switch (action) {
        case CharacterInputActions::Jump: return "Jump";
        case CharacterInputActions::Attack: return "Attack";
        case CharacterInputActions::Action: return "Action";
        case CharacterInputActions::AttackThrow: return "AttackThrow";
    }
    // Reached by a number cast to the enum that matches no enumerator, such as 7.
    throw std::out_of_range(engine::Format("Specified argument was out of the range of valid values. (Parameter 'action', actual value {0})",
                                           static_cast<int>(action)));
}

// The action is translated first, so a bad value throws even without an input player.
bool PlayerCharacterInput::GetButton(CharacterInputActions action) const {
    // The view points at a string literal, so it stays valid after the call returns.
    const std::string_view name = TranslateCharacterInputActionToInputAction(action);
    return _inputPlayer && _inputPlayer->GetButton(name);
}

bool PlayerCharacterInput::GetButtonDown(CharacterInputActions action) const {
    const std::string_view name = TranslateCharacterInputActionToInputAction(action);
    return _inputPlayer && _inputPlayer->GetButtonDown(name);
}

bool PlayerCharacterInput::GetButtonUp(CharacterInputActions action) const {
    const std::string_view name = TranslateCharacterInputActionToInputAction(action);
    return _inputPlayer && _inputPlayer->GetButtonUp(name);
}

void PlayerCharacterInput::SampleAxes() {
    if (!_inputPlayer) return;
    // A component updated earlier in the frame than this one still reads the previous frame's axes
    // unless it calls SampleAxes first.
    _horizontalAxis = _inputPlayer->GetAxis("Horizontal");
    _verticalAxis = _inputPlayer->GetAxis("Vertical");
}

void PlayerCharacterInput::Vibrate(float level, float duration) const {
    if (!_inputPlayer) return;
    for (engine::input::Controller* c : _inputPlayer->joysticks()) {
        // Controllers without vibration are skipped; on the rest, motors 0 to count - 1 all get
        // the same level and duration.
        if (!c->supportsVibration()) continue;
        for (int motor = 0; motor < c->vibrationMotorCount(); ++motor) c->SetVibration(motor, level, duration);
    }
}

void PlayerCharacterInput::StopVibrations() const {
    if (!_inputPlayer) return;
    // Sent to every joystick, with no check for vibration support as in Vibrate.
    for (engine::input::Controller* c : _inputPlayer->joysticks()) c->StopVibration();
}

}  // namespace Game::Input
