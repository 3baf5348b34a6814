#pragma once
// The timing of one in- or out-animation of a UI element: off unless enabled; it starts after
// `Delay` seconds and lasts `Duration` seconds along `Easing`.

#include "engine/core/Fields.h"
#include "engine/tween/Ease.h"

namespace QUI {

class BaseAnimationInOut {
public:
    bool Enabled = false;
    float Duration = 0.5f;
    float Delay = 0;
    engine::tween::Ease Easing = engine::tween::Ease::InOutQuad;

    void Fields(engine::FieldVisitor& v) {
        v.Field("Enabled", Enabled);
        v.Field("Duration", Duration);
        v.Field("Delay", Delay);
        v.Field("Easing", Easing);
    }
};

}  // namespace QUI
