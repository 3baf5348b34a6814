/*
 * Drives a touch joystick from canvas rects and draws its state back onto them. OnEnable adds the
 * joystick; Sync then hands it the area, home and radius in world units and reads back the centre
 * and the knob position; OnDisable removes it. The base is both input and output: its designed
 * position defines home, yet Sync moves it to the current centre. That is why Awake records the
 * rest position and HomeWorld restores it before measuring.
 */
#include "engine/ui/OnScreenJoystick.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

WOODHEW_TYPE(OnScreenJoystick, "Engine.UI.OnScreenJoystick") {}

void OnScreenJoystick::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("horizontalElement", horizontalElement);
    v.Field("verticalElement", verticalElement);
    v.Field("background", background);
    v.Field("knob", knob);
    v.Field("radius", radius);
    v.Field("knobImage", knobImage);
    v.Field("pressedSprite", pressedSprite);
}

void OnScreenJoystick::Awake() {
    rect_ = &RequireRect(gameObject());
    // Has to be read before the first Sync moves the base, or a displaced position would become
    // home.
    if (auto* base = background.get()) backgroundRest_ = base->anchoredPosition();
}

void OnScreenJoystick::OnEnable() {
    if (auto* controls = input::Input::touchControls(); controls && !joystick_) {
        const Vec3 home = HomeWorld();
        joystick_ = &controls->AddJoystick(horizontalElement, verticalElement, rect_->WorldRect(), {home.x, home.y},
                                           radius * Scale());
    }
    Sync();
}

void OnScreenJoystick::OnDisable() {
    if (auto* controls = input::Input::touchControls(); controls && joystick_) controls->Remove(*joystick_);
    // Cleared before Sync, which then takes its branch without a joystick and puts base and knob
    // back at rest.
    joystick_ = nullptr;
    Sync();
}

void OnScreenJoystick::OnDestroy() { OnDisable(); }

void OnScreenJoystick::Update() { Sync(); }

bool OnScreenJoystick::followFinger() const { return joystick_ && joystick_->followFinger(); }

// The mode is held by the joystick object alone, so this has an effect only while one exists.
void OnScreenJoystick::SetFollowFinger(bool follow) {
    if (joystick_) joystick_->SetFollowFinger(follow);
}

void OnScreenJoystick::ResetPosition() {
    if (joystick_) joystick_->ResetPosition();
    // Moves base and knob at once instead of waiting for the next Update.
    Sync();
}

// Where the base rests, in world units (screen pixels): its designed anchored position, placed
// by the current layout.
Vec3 OnScreenJoystick::HomeWorld() const {
    // This also moves the base: a base that Sync has displaced goes back to rest, so its world
    // position can be read under the current canvas layout. Without a base, home is the centre of
    // this rect.
    RectTransform* base = background.get();
    if (!base) return {rect_->WorldRect().center().x, rect_->WorldRect().center().y, 0};
    if (base->anchoredPosition() != backgroundRest_) base->SetAnchoredPosition(backgroundRest_);
    return base->position();
}

// Only the horizontal scale counts, without its sign, so a mirrored rect still gives a positive
// radius: 60 canvas units at scale 2 become 120.
float OnScreenJoystick::Scale() const { return std::abs(rect_->lossyScale().x); }

void OnScreenJoystick::Sync() {
    RectTransform* base = background.get();
    RectTransform* top = knob.get();
    if (!joystick_) {
        if (base) base->SetAnchoredPosition(backgroundRest_);
        if (top && base) top->SetPosition(base->position());
        return;
    }
    const Vec3 home = HomeWorld();
    joystick_->SetLayout(rect_->WorldRect(), {home.x, home.y}, radius * Scale());
    const Vec2 centre = joystick_->center();
    const Vec2 knobAt = joystick_->knob();
    // The base moves before the knob, because a knob parented to the base would be carried along;
    // setting its world position last puts it right. Both keep their own z.
    if (base) base->SetPosition({centre.x, centre.y, base->position().z});
    if (top) top->SetPosition({knobAt.x, knobAt.y, top->position().z});
    const bool showPressed = joystick_->pressed() && pressedSprite;
    if (showPressed == showsPressed_) return;
    showsPressed_ = showPressed;
    if (auto* img = knobImage.get()) img->SetOverrideSprite(showPressed ? pressedSprite.get() : nullptr);
}

}  // namespace engine::ui
