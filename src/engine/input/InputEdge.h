#pragma once
// One change of a device's state: the unit that devices are fed with, whether it comes from SDL or
// from a replayed recording. Everything the game can read is derived from these, so a recording of
// every edge per frame plays back to the very same action states.

#include <cstdint>
#include <string>

namespace engine::input {

struct InputEdge {
    enum class Kind : std::uint8_t {
        Key,          // index = scancode, down
        MouseButton,  // index = game mouse button (0 left), down, x/y = position
        MouseMove,    // x/y = position
        MouseWheel,   // x/y = wheel steps (y > 0 away from the user)
        PadAdded,     // device = joystick id, gameController, name
        PadRemoved,   // device = joystick id
        PadButton,    // device, index = button of the controller layout, down
        PadAxis,      // device, index = axis of the controller layout, x = value (-1..1)
        TouchDown,    // device = finger id, x/y = position
        TouchMove,
        TouchUp,
    };

    Kind kind = Kind::Key;
    int device = 0;
    int index = 0;
    bool down = false;
    bool fromTouch = false;       // a mouse edge that SDL made from a finger
    bool gameController = false;  // PadAdded: known to the controller database (else a raw joystick)
    float x = 0, y = 0;
    std::string name;

    bool operator==(const InputEdge&) const = default;
};

}  // namespace engine::input
