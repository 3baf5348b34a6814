#pragma once
// Places the input library's on-screen joystick on a canvas. This object's rect is the area where
// a finger takes the stick; the stick's base (`background`) rests where the designer put it and
// shows where the stick is centred now (it moves to the finger in follow mode); the knob shows the
// finger's offset, at most `radius` canvas units from the centre.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine::input {
class TouchJoystick;
}
namespace engine::render {
class Sprite;
}

namespace engine::ui {

class Image;
class RectTransform;

class OnScreenJoystick : public Behaviour {
public:
    std::string horizontalElement = "StickHorizontal";
    std::string verticalElement = "StickVertical";
    Ref<RectTransform> background;
    Ref<RectTransform> knob;
    float radius = 60;  // canvas units
    Ref<Image> knobImage;  // shows the pressed look (none: no look)
    Ref<render::Sprite> pressedSprite;

    // The library's joystick while enabled; none without the input library.
    input::TouchJoystick* joystick() const { return joystick_; }
    // Follow mode (the finger moves the stick's centre), and putting the stick back home.
    bool followFinger() const;
    void SetFollowFinger(bool follow);
    void ResetPosition();

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Sync();
    Vec3 HomeWorld() const;
    float Scale() const;

    RectTransform* rect_ = nullptr;
    input::TouchJoystick* joystick_ = nullptr;  // owned by the input library's touch controls
    Vec2 backgroundRest_;                       // the base's anchored position as designed
    bool showsPressed_ = false;
};

}  // namespace engine::ui
