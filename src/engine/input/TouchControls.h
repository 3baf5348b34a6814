#pragma once
// The on-screen controls of the touch controller: buttons and joysticks, fed every frame with the
// pointers on the screen (fingers, and the mouse when it acts as a finger). A pointer that touches
// down is taken by the first active joystick whose area holds it, else by the first active button;
// it stays with that control until it lifts. Controls are made once the input system has started
// (Input::touchControls() is none before).

#include <memory>
#include <string_view>
#include <vector>

#include "engine/input/InputTypes.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchJoystick.h"

namespace engine::input {

class Controller;
class InputSystem;

class TouchControls {
public:
    // The id of the mouse when it acts as a finger.
    static constexpr int kMousePointer = 1000;

    struct Pointer {
        int id = 0;
        Vec2 position;
        TouchPhase phase = TouchPhase::Began;
    };

    explicit TouchControls(InputSystem& system) : system_(system) {}

    // Controls (owned here; a reference stays valid until Remove).
    TouchButton& AddButton(std::string_view elementName, const Rect& rect);
    TouchJoystick& AddJoystick(std::string_view xElementName, std::string_view yElementName, const Rect& area,
                               Vec2 homeCenter, float radius);
    void Remove(const TouchButton& button);
    void Remove(const TouchJoystick& joystick);
    void Clear();
    const std::vector<std::unique_ptr<TouchButton>>& buttons() const { return buttons_; }
    const std::vector<std::unique_ptr<TouchJoystick>>& joysticks() const { return joysticks_; }

private:
    friend class InputSystem;
    // Routes the frame's pointers and writes the controls' state into the touch controller.
    void Update(const std::vector<Pointer>& pointers, Controller& touch);

    InputSystem& system_;
    std::vector<std::unique_ptr<TouchButton>> buttons_;
    std::vector<std::unique_ptr<TouchJoystick>> joysticks_;
};

}  // namespace engine::input
