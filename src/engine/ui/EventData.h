#pragma once
// What the event system hands to UI handlers: pointer data (mouse or touch; a touch is a pointer
// with its finger id, the mouse is kMousePointerId), move directions and plain notifications.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine::ui {

class EventSystem;

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };
enum class InputButton { Left = 0, Right = 1, Middle = 2 };

constexpr int kMousePointerId = -1;

struct BaseEventData {
    EventSystem* eventSystem = nullptr;
    bool used = false;
    void Use() { used = true; }
};

struct AxisEventData : BaseEventData {
    MoveDirection moveDir = MoveDirection::None;
};

struct PointerEventData : BaseEventData {
    int pointerId = kMousePointerId;
    Vec2 position;       // screen pixels from the bottom-left
    Vec2 delta;
    Vec2 pressPosition;
    Vec2 scrollDelta;
    InputButton button = InputButton::Left;
    int clickCount = 0;
    double clickTime = -1;
    bool eligibleForClick = false;
    bool dragging = false;
    bool pressed = false;
    Ref<GameObject> pointerEnter;     // the topmost UI object under the pointer
    Ref<GameObject> pointerPress;     // the handler that took the press
    Ref<GameObject> rawPointerPress;  // what was under the pointer at the press
    Ref<GameObject> pointerDrag;
    Ref<GameObject> lastPress;
};

}  // namespace engine::ui
