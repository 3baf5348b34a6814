/*
 * Reads the one axis that Direction picks and turns a held push into single steps of the slider.
 * Start fetches the player; Update needs both player and slider to step. Each direction has its
 * own last step time, so reversing the stick isn't held up by the cooldown.
 */
#include "screens/pad_widgets/JoystickSlider.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/Player.h"
#include "engine/ui/Slider.h"
#include "screens/pad_widgets/JoystickButtons.h"

WOODHEW_ENUM(JoystickSlider::WorkingDirection, "JoystickSlider+WorkingDirection", {{"Vertical", 0}, {"Horizontal", 1}});
WOODHEW_TYPE(JoystickSlider, "JoystickSlider") {}

void JoystickSlider::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("Direction", Direction);
    v.Field("Cooldown", Cooldown);
    v.Field("ForceMenuMap", ForceMenuMap);
    v.Field("Slider", Slider);
}

void JoystickSlider::Start() { _player = engine::input::Input::GetPlayer(0); }

void JoystickSlider::Update() {
    if (!_player) return;
    // This comes before the slider check, so the menu maps are forced even when no slider is set.
    if (ForceMenuMap) PadWidgets::ForceMenuMap(*_player);
    auto* slider = Slider.get();
    if (!slider) return;
    const float axis = _player->GetAxis(Direction == WorkingDirection::Horizontal ? "UIHorizontal" : "UIVertical");
    const double now = engine::Time::RealtimeSinceStartup();
    // The last times start at minus infinity, so the first push passes; after a step at 3.0 s the
    // next comes at about 3.2 s with the default cooldown.
    if (axis > 0.5f && SliderUpLastTime <= now - Cooldown) {
        SliderUpLastTime = now;
        // A step that would overshoot lands on the end: 9.5 with a maximum of 10 goes to 10.
        slider->SetValue(std::min(slider->value() + 1, slider->maxValue()));
    }
    if (axis < -0.5f && SliderDownLastTime <= now - Cooldown) {
        SliderDownLastTime = now;
        slider->SetValue(std::max(slider->value() - 1, slider->minValue()));
    }
}
