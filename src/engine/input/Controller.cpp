/*
 * Gathers device input between frames and turns it into button edges that hold for one whole
 * frame. ApplyButton and ApplyAxis write state as input arrives; BeginFrame then publishes the
 * gathered presses and releases and clears them. Vibration runs beside this: SetVibration and
 * StopVibration change the motors and SendRumble passes both levels to SDL together, while
 * BeginFrame ends a motor whose time has run out.
 */
#include "engine/input/Controller.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine::input {

std::string_view ControllerTypeName(ControllerType type) {
    switch (type) {
        case ControllerType::Keyboard: return "Keyboard";
        case ControllerType::Mouse: return "Mouse";
        case ControllerType::Joystick: return "Joystick";
        case ControllerType::Custom: return "Custom";
    }
    return "Custom";
}

Controller::Controller(ControllerType type, int id, std::string name, int buttonCount, int axisCount)
    : type_(type), id_(id), name_(std::move(name)), buttons_(static_cast<size_t>(std::max(0, buttonCount)), 0),
      axes_(static_cast<size_t>(std::max(0, axisCount)), 0.0f), axesAtLastFrame_(axes_) {}

Controller::~Controller() { CloseDevice(); }

// Elements

float Controller::GetAxisRaw(int index) const {
    return index >= 0 && index < static_cast<int>(axes_.size()) ? axes_[index] : 0.0f;
}

// What lies past the dead zone is rescaled so that the value starts from 0 there instead of
// jumping. With a zone of 0.2, a raw -0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and copysign makes it
// -0.5.
float Controller::GetAxis(int index) const {
    float v = GetAxisRaw(index);
    if (type_ != ControllerType::Joystick) return v;
    float m = std::abs(v);
    if (m < kJoystickDeadZone) return 0.0f;
    return std::copysign(std::min(1.0f, (m - kJoystickDeadZone) / (1.0f - kJoystickDeadZone)), v);
}

// The held bit changes at once while the edge waits for BeginFrame, so a press and release between
// two frames still give the next frame both a down and an up.
void Controller::ApplyButton(int index, bool down) {
    if (index < 0 || index >= static_cast<int>(buttons_.size())) return;
    std::uint8_t& b = buttons_[index];
    bool held = b & kHeld;
    if (held == down) return;  // repeats and duplicates are no edges
    if (down) {
        b = static_cast<std::uint8_t>(b | kHeld | kPendingDown);
        ++heldCount_;
        pendingActive_ = true;
    } else {
        b = static_cast<std::uint8_t>((b & ~kHeld) | kPendingUp);
        --heldCount_;
    }
}

void Controller::ApplyAxis(int index, float value) {
    // NaN would pass through clamp unchanged, so a non-finite value is dropped and the axis keeps
    // its last one.
    if (index < 0 || index >= static_cast<int>(axes_.size()) || !std::isfinite(value)) return;
    axes_[index] = std::clamp(value, -1.0f, 1.0f);
}

void Controller::BeginFrame(double now) {
    anyDown_ = anyUp_ = false;
    for (auto& b : buttons_) {
        // Carrying over only the held bit drops the previous frame's edges.
        std::uint8_t next = b & kHeld;
        if (b & kPendingDown) {
            next |= kFrameDown;
            anyDown_ = true;
        }
        if (b & kPendingUp) {
            next |= kFrameUp;
            anyUp_ = true;
        }
        b = next;
    }
    active_ = pendingActive_;
    pendingActive_ = false;
    for (size_t i = 0; i < axes_.size(); ++i) {
        // An axis that crosses the press threshold counts as use of the controller.
        bool was = std::abs(axesAtLastFrame_[i]) >= kAxisPressThreshold;
        bool is = std::abs(axes_[i]) >= kAxisPressThreshold;
        if (is && !was) active_ = true;
        axesAtLastFrame_[i] = axes_[i];
    }
    bool expired = false;
    for (auto& m : motors_)
        if (m.level > 0 && m.until > 0 && now >= m.until) {
            m = Motor{};
            expired = true;
        }
    if (expired) SendRumble();
}

// Vibration

void Controller::SetVibration(int motorIndex, float level, float duration) {
    if (motorIndex < 0 || motorIndex >= vibrationMotorCount() || !std::isfinite(level)) return;
    Motor& m = motors_[motorIndex];
    m.level = std::clamp(level, 0.0f, 1.0f);
    m.until = duration > 0 && std::isfinite(duration) ? Time::RealtimeSinceStartup() + duration : 0;
    if (m.level == 0) m = Motor{};
    SendRumble();
}

float Controller::GetVibration(int motorIndex) const {
    return motorIndex >= 0 && motorIndex < vibrationMotorCount() ? motors_[motorIndex].level : 0.0f;
}

void Controller::StopVibration() {
    if (!rumble_) return;
    motors_[0] = motors_[1] = Motor{};
    SendRumble();
}

void Controller::SendRumble() {
    if (!rumble_ || (!pad_ && !joystick_)) return;
    // SDL keeps one duration for both motors: the nearest end, re-sent when a motor runs out.
    double now = Time::RealtimeSinceStartup();
    // 65.535 s is the upper bound. Motors that end in 2 s and 0.5 s give 0.5 s, sent as 500 ms.
    double nearest = 0xFFFF / 1000.0;
    for (auto& m : motors_)
        if (m.level > 0 && m.until > 0) nearest = std::min(nearest, std::max(0.0, m.until - now));
    auto level = [](float l) { return static_cast<Uint16>(std::lround(l * 65535.0f)); };
    Uint32 ms = static_cast<Uint32>(std::ceil(nearest * 1000.0));
    if (pad_) SDL_GameControllerRumble(pad_, level(motors_[0].level), level(motors_[1].level), ms);
    else SDL_JoystickRumble(joystick_, level(motors_[0].level), level(motors_[1].level), ms);
}

// Device

void Controller::SetDevice(_SDL_GameController* pad, _SDL_Joystick* joystick, bool rumble) {
    pad_ = pad;
    joystick_ = joystick;
    rumble_ = rumble;
}

// Sizes only grow, so indices stay valid and held buttons keep their state. Both axis vectors need
// the same length because BeginFrame walks them with one index.
void Controller::Resize(int buttonCount, int axisCount) {
    if (buttonCount > static_cast<int>(buttons_.size())) buttons_.resize(static_cast<size_t>(buttonCount), 0);
    if (axisCount > static_cast<int>(axes_.size())) {
        axes_.resize(static_cast<size_t>(axisCount), 0.0f);
        axesAtLastFrame_.resize(axes_.size(), 0.0f);
    }
}

// A handle is closed only while its SDL subsystem still runs, since quitting the subsystem ends
// its use. Clearing both pointers makes a second call, such as the destructor's, do nothing.
void Controller::CloseDevice() {
    if (pad_ && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(pad_);
    else if (joystick_ && SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_JoystickClose(joystick_);
    pad_ = nullptr;
    joystick_ = nullptr;
}

}  // namespace engine::input
