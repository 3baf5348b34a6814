#pragma once
// The messenger's note that the touch joystick's follow setting changed. Making the note stores
// the setting, so every later joystick starts the way the player chose.

#include "engine/core/Prefs.h"
#include "engine/input/TouchJoystick.h"

struct TouchJoystickFollowChangedEvent {
    explicit TouchJoystickFollowChangedEvent(bool followEnabled) : FollowEnabled(followEnabled) {
        engine::Prefs::SetInt(engine::input::TouchJoystick::kFollowSetting, followEnabled ? 1 : 0);
    }
    bool FollowEnabled;
};
