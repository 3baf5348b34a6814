/*
 * Sorts the first player's input into one static kind per frame, which any screen can read without
 * a reference to the component. The checks run in order of priority and the first match wins.
 */
#include "screens/input/ActiveInputHelper.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/input/Player.h"

WOODHEW_ENUM(InputKind, "InputKind", {{"Keyboard", 0}, {"Mouse", 1}, {"Joystick", 2}, {"Touch", 20}});
WOODHEW_TYPE(ActiveInputHelper, "ActiveInputHelper") {}

using engine::input::ControllerType;
using engine::input::Input;

void ActiveInputHelper::OnEnable() { player_ = Input::GetPlayer(0); }

void ActiveInputHelper::Update() { Classify(); }

void ActiveInputHelper::Classify() {
    // Copied before any return, so the two values differ for just the one step in which the kind
    // changed.
    previousInput_ = lastInput_;
    if (Input::touchCount() > 0) {
        lastInput_ = InputKind::Touch;
        return;
    }
    if (Input::GetMouseButtonDown(0)) {
        lastInput_ = InputKind::Mouse;
        return;
    }
    if (!player_) player_ = Input::GetPlayer(0);  // the input system may have started after us
    if (!player_) return;
    const engine::input::Controller* last = player_->lastActiveController();
    // With no button held the last kind stays, so letting go of everything changes nothing.
    if (!last || !player_->GetAnyButton()) return;
    if (player_->hasKeyboard() && last->type() == ControllerType::Keyboard) lastInput_ = InputKind::Keyboard;
    else if (player_->joystickCount() > 0 && last->type() == ControllerType::Joystick) lastInput_ = InputKind::Joystick;
}
