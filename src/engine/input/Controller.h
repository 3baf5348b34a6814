#pragma once
// One input device: the keyboard, the mouse, the touch controls or a joystick. It holds the state of
// its elements (buttons and axes) for the current frame. Joysticks use the game-controller layout
// (SDL_GameControllerButton / SDL_GameControllerAxis numbering) whether SDL knows the pad or not;
// stick axes read +1 to the right and up.
//
// A controller lives from its connection to its disconnection; players hold it by pointer, and a
// disconnected controller is taken from every player before it goes.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputTypes.h"

struct _SDL_GameController;
struct _SDL_Joystick;

namespace engine::input {

class Controller {
public:
    // Axis values below this (in magnitude) read as 0 on joysticks; the rest is rescaled to 0..1.
    static constexpr float kJoystickDeadZone = 0.2f;
    // An axis counts as pressed (for any-button and last-active tracking) beyond this.
    static constexpr float kAxisPressThreshold = 0.5f;

    Controller(ControllerType type, int id, std::string name, int buttonCount, int axisCount);
    ~Controller();
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    // Identity.
    ControllerType type() const { return type_; }
    int id() const { return id_; }
    const std::string& name() const { return name_; }
    // A pad known to SDL's controller database (false for a raw joystick and other kinds).
    bool isGameController() const { return gameController_; }

    // Elements.
    int buttonCount() const { return static_cast<int>(buttons_.size()); }
    int axisCount() const { return static_cast<int>(axes_.size()); }
    bool GetButton(int index) const { return Flag(index, kHeld); }
    bool GetButtonDown(int index) const { return Flag(index, kFrameDown); }
    bool GetButtonUp(int index) const { return Flag(index, kFrameUp); }
    float GetAxis(int index) const;     // with the joystick dead zone
    float GetAxisRaw(int index) const;  // as the device reported it
    bool GetAnyButton() const { return heldCount_ > 0; }
    bool GetAnyButtonDown() const { return anyDown_; }
    bool GetAnyButtonUp() const { return anyUp_; }
    // Some button went down or an axis passed the press threshold this frame.
    bool activeThisFrame() const { return active_; }

    // Vibration (joysticks with rumble motors; a no-op elsewhere).
    bool supportsVibration() const { return vibrationMotorCount() > 0; }
    int vibrationMotorCount() const { return rumble_ ? 2 : 0; }
    // level in 0..1 for duration seconds of real time (<= 0: until stopped).
    void SetVibration(int motorIndex, float level, float duration = 0);
    float GetVibration(int motorIndex) const;
    void StopVibration();

private:
    friend class InputSystem;
    friend class TouchControls;

    enum : std::uint8_t { kHeld = 1, kPendingDown = 2, kPendingUp = 4, kFrameDown = 8, kFrameUp = 16 };

    struct Motor {
        float level = 0;
        double until = 0;  // real time; 0 = no end
    };

    bool Flag(int index, std::uint8_t flag) const {
        return index >= 0 && index < static_cast<int>(buttons_.size()) && (buttons_[index] & flag);
    }

    // Fed by the input system.
    void ApplyButton(int index, bool down);
    void ApplyAxis(int index, float value);
    void BeginFrame(double now);  // turns the edges gathered since the last frame into this frame's
    void SetDevice(_SDL_GameController* pad, _SDL_Joystick* joystick, bool rumble);
    void Resize(int buttonCount, int axisCount);
    void SendRumble();
    void CloseDevice();

    ControllerType type_;
    int id_;
    std::string name_;
    bool gameController_ = false;
    std::vector<std::uint8_t> buttons_;
    std::vector<float> axes_;
    std::vector<float> axesAtLastFrame_;
    int heldCount_ = 0;
    bool pendingActive_ = false;
    bool active_ = false, anyDown_ = false, anyUp_ = false;

    _SDL_GameController* pad_ = nullptr;
    _SDL_Joystick* joystick_ = nullptr;
    bool rumble_ = false;
    Motor motors_[2];
};

}  // namespace engine::input
