/*
 * Turns the pointers of a frame into button and axis state on the touch controller. Adding a
 * control registers its element names with the input system and keeps the returned indices, which
 * Update later writes to. Update works in a fixed order: held controls follow or let go of their
 * pointers, new touches are handed out, and then the state of the controls is written. The link
 * between a finger and a control is the pointer id stored in the control, so no separate table has
 * to be kept in step.
 */
#include "engine/input/TouchControls.h"

#include <algorithm>

#include "engine/input/Controller.h"
#include "engine/input/InputSystem.h"

namespace engine::input {

// Controls

TouchButton& TouchControls::AddButton(std::string_view elementName, const Rect& rect) {
    // The flag tells the two kinds of element apart: false here for a button, true for the axes of
    // a joystick.
    int index = system_.CustomElement(elementName, false);
    buttons_.push_back(std::make_unique<TouchButton>(std::string(elementName), index, rect));
    return *buttons_.back();
}

TouchJoystick& TouchControls::AddJoystick(std::string_view xElementName, std::string_view yElementName,
                                          const Rect& area, Vec2 homeCenter, float radius) {
    int x = system_.CustomElement(xElementName, true);
    int y = system_.CustomElement(yElementName, true);
    joysticks_.push_back(std::make_unique<TouchJoystick>(std::string(xElementName), x, std::string(yElementName), y,
                                                         area, homeCenter, radius));
    return *joysticks_.back();
}

void TouchControls::Remove(const TouchButton& button) {
    auto it = std::find_if(buttons_.begin(), buttons_.end(), [&](auto& b) { return b.get() == &button; });
    if (it == buttons_.end()) return;
    // Lets go of the element at once instead of leaving it held until the next Update. The
    // argument refers to the object that the erase below destroys, so it must be read first.
    if (button.pressed()) system_.touchController().ApplyButton(button.elementIndex_, false);
    buttons_.erase(it);
}

void TouchControls::Remove(const TouchJoystick& joystick) {
    auto it = std::find_if(joysticks_.begin(), joysticks_.end(), [&](auto& j) { return j.get() == &joystick; });
    if (it == joysticks_.end()) return;
    // Update writes only the axes of joysticks still in the list, so a stick removed while tilted
    // would leave its last value behind without these two zeros.
    Controller& touch = system_.touchController();
    touch.ApplyAxis(joystick.xIndex_, 0);
    touch.ApplyAxis(joystick.yIndex_, 0);
    joysticks_.erase(it);
}

// Goes through Remove so that held elements are let go too. Taking from the back means no other
// entry has to shift.
void TouchControls::Clear() {
    while (!buttons_.empty()) Remove(*buttons_.back());
    while (!joysticks_.empty()) Remove(*joysticks_.back());
}

// Routing

void TouchControls::Update(const std::vector<Pointer>& pointers, Controller& touch) {
    auto find = [&](int id) -> const Pointer* {
        for (const Pointer& p : pointers)
            if (p.id == id) return &p;
        return nullptr;
    };
    // A pointer that is absent from this frame's list counts as lifted, so a control cannot stay
    // held by a finger whose end was not reported.
    auto lifted = [](const Pointer* p) { return !p || p->phase == TouchPhase::Ended || p->phase == TouchPhase::Canceled; };
    auto taken = [&](int id) {
        return std::any_of(buttons_.begin(), buttons_.end(), [id](auto& b) { return b->pointer_ == id; }) ||
               std::any_of(joysticks_.begin(), joysticks_.end(), [id](auto& j) { return j->pointer_ == id; });
    };

    // Let go of lifted pointers first, so a finger that lifts and another that lands in one frame
    // both count.
    for (auto& j : joysticks_) {
        if (!j->pressed()) continue;
        const Pointer* p = find(j->pointer_);
        if (lifted(p) || !j->active_) j->Release();
        else j->Move(p->position);
    }
    for (auto& b : buttons_)
        if (b->pressed() && (lifted(find(b->pointer_)) || !b->active_)) b->pointer_ = TouchButton::kNoPointer;

    for (const Pointer& p : pointers) {
        // Only a touch-down can take a control, so a finger that slides onto a button does not
        // press it. A pointer that a control already holds is skipped, which keeps one finger from
        // taking two.
        if (p.phase != TouchPhase::Began || taken(p.id)) continue;
        bool done = false;
        for (auto& j : joysticks_) {
            if (j->active_ && !j->pressed() && j->area_.Contains(p.position)) {
                j->Take(p.id, p.position);
                done = true;
                break;
            }
        }
        // A joystick wins where its area overlaps a button, and the finger is then used up.
        if (done) continue;
        for (auto& b : buttons_) {
            if (b->active_ && !b->pressed() && b->rect_.Contains(p.position)) {
                b->pointer_ = p.id;
                break;
            }
        }
    }

    // Two buttons may share an element: it is held while either is.
    std::vector<unsigned char> held(static_cast<size_t>(touch.buttonCount()), 0);
    for (auto& b : buttons_)
        if (b->pressed() && b->elementIndex_ < static_cast<int>(held.size())) held[b->elementIndex_] = 1;
    for (size_t i = 0; i < held.size(); ++i) touch.ApplyButton(static_cast<int>(i), held[i] != 0);
    for (auto& j : joysticks_) {
        touch.ApplyAxis(j->xIndex_, j->value_.x);
        touch.ApplyAxis(j->yIndex_, j->value_.y);
    }
}

}  // namespace engine::input
