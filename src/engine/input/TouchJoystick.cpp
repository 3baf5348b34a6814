/*
 * Turns the position of the finger holding the stick into a value no longer than 1, from Take
 * through each Move until Release resets it.
 */
#include "engine/input/TouchJoystick.h"

#include <cmath>

#include "engine/core/Prefs.h"

namespace engine::input {

TouchJoystick::TouchJoystick(std::string xElement, int xIndex, std::string yElement, int yIndex, Rect area,
                             Vec2 homeCenter, float radius)
    : xName_(std::move(xElement)), yName_(std::move(yElement)), xIndex_(xIndex), yIndex_(yIndex), area_(area),
      home_(homeCenter), center_(homeCenter), radius_(radius > 0 && std::isfinite(radius) ? radius : 1.0f) {
    ReadFollowSetting();
}

void TouchJoystick::SetLayout(const Rect& area, Vec2 homeCenter, float radius) {
    area_ = area;
    home_ = homeCenter;
    // While a finger holds the stick its centre stays put, so the base does not jump under it.
    if (!pressed()) center_ = home_;
    if (radius > 0 && std::isfinite(radius)) radius_ = radius;
}

void TouchJoystick::ReadFollowSetting() { follow_ = Prefs::GetInt(kFollowSetting, 0) != 0; }

void TouchJoystick::Take(int pointer, Vec2 at) {
    pointer_ = pointer;
    // Must come before Move: the offset is then zero and a following stick starts at rest.
    if (follow_) center_ = at;
    Move(at);
}

// With centre (100, 100) and radius 50, a finger at (160, 180) gives the offset (1.2, 1.6) of
// length 2, which is scaled back to (0.6, 0.8).
void TouchJoystick::Move(Vec2 at) {
    Vec2 offset = (at - center_) / radius_;
    float length = offset.Length();
    value_ = length > 1 ? offset / length : offset;
}

void TouchJoystick::Release() {
    pointer_ = kNoPointer;
    value_ = {};
}

}  // namespace engine::input
