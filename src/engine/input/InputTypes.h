#pragma once
// Small value types shared by the input library: controller kinds, touches and connection news.

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine::input {

// The kinds of controller. Touch controls are the one custom controller; the numbers are the ones
// the game stores and compares (the last input kind).
enum class ControllerType { Keyboard = 0, Mouse = 1, Joystick = 2, Custom = 20 };

std::string_view ControllerTypeName(ControllerType type);  // "Keyboard", "Mouse", "Joystick", "Custom"

// Named actions are buttons (pressed, held, released) or axes (a value in -1..1).
enum class ActionType { Button, Axis };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in this frame. Positions are pixels from the bottom-left corner, y up.
struct Touch {
    int fingerId = 0;  // the lowest id free when the finger touched down; kept until it lifts
    Vec2 position;
    Vec2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// What the connect and disconnect events tell about a controller.
struct ControllerStatus {
    std::string name;
    int controllerId = 0;  // per kind: joysticks are numbered 0, 1, ... (lowest free id first)
    ControllerType controllerType = ControllerType::Joystick;
};

// Mouse buttons as the game numbers them.
enum MouseButton : int { kMouseLeft = 0, kMouseRight = 1, kMouseMiddle = 2, kMouseX1 = 3, kMouseX2 = 4 };
constexpr int kMouseButtonCount = 5;

}  // namespace engine::input
