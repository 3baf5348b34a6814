#pragma once
// The on-screen joystick: a finger that touches down inside area() takes the stick, and its offset
// from the stick's centre, over radius(), is the value (-1..1 on each axis, y up). It feeds the
// touch controller's two axis elements of its names.
//
// Fixed, the stick stays at its home centre; following the finger (the stored setting
// "TouchJoystickFollow"), its centre moves to where the finger touched down, and ResetPosition
// puts it back home.

#include <string>

#include "engine/core/Math.h"

namespace engine::input {

class TouchJoystick {
public:
    static constexpr const char* kFollowSetting = "TouchJoystickFollow";

    TouchJoystick(std::string xElement, int xIndex, std::string yElement, int yIndex, Rect area, Vec2 homeCenter,
                  float radius);

    // Layout, in screen pixels from the bottom-left corner, y up.
    const Rect& area() const { return area_; }
    Vec2 homeCenter() const { return home_; }
    float radius() const { return radius_; }
    void SetLayout(const Rect& area, Vec2 homeCenter, float radius);
    const std::string& xElementName() const { return xName_; }
    const std::string& yElementName() const { return yName_; }

    // Follow mode.
    bool followFinger() const { return follow_; }
    void SetFollowFinger(bool follow) { follow_ = follow; }
    // Reads the stored setting (false when never stored).
    void ReadFollowSetting();
    void ResetPosition() { center_ = home_; }

    // State.
    bool active() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    bool pressed() const { return pointer_ != kNoPointer; }
    int pointerId() const { return pointer_; }
    Vec2 center() const { return center_; }  // where the stick's base is now
    Vec2 knob() const { return center_ + value_ * radius_; }
    Vec2 value() const { return value_; }

private:
    friend class TouchControls;
    static constexpr int kNoPointer = -1;

    void Take(int pointer, Vec2 at);
    void Move(Vec2 at);
    void Release();

    std::string xName_, yName_;
    int xIndex_, yIndex_;
    Rect area_;
    Vec2 home_, center_;
    float radius_;
    bool follow_ = false;
    bool active_ = true;
    int pointer_ = kNoPointer;
    Vec2 value_;
};

}  // namespace engine::input
