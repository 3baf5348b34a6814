#pragma once
// An on-screen button: a screen rectangle that a finger (or the mouse acting as one) holds down.
// It feeds the touch controller's button element of its name, which the touch maps bind to actions.
// Drawing is the user interface's job: it reads rect() and pressed().

#include <string>

#include "engine/core/Math.h"

namespace engine::input {

class TouchButton {
public:
    TouchButton(std::string elementName, int elementIndex, Rect rect);

    const std::string& elementName() const { return elementName_; }
    // Screen pixels from the bottom-left corner, y up.
    const Rect& rect() const { return rect_; }
    void SetRect(const Rect& rect) { rect_ = rect; }
    // An inactive button takes no finger and lets go of the one it holds.
    bool active() const { return active_; }
    void SetActive(bool active) { active_ = active; }

    // Held by a pointer (from the finger's touch-down until it lifts).
    bool pressed() const { return pointer_ != kNoPointer; }
    int pointerId() const { return pointer_; }

private:
    friend class TouchControls;
    static constexpr int kNoPointer = -1;

    std::string elementName_;
    int elementIndex_;
    Rect rect_;
    bool active_ = true;
    int pointer_ = kNoPointer;
};

}  // namespace engine::input
