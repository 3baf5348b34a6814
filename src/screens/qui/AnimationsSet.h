#pragma once
// The slide and the scale that move a UI element in or out together.

#include "engine/core/Fields.h"
#include "screens/qui/AnimationInOutScale.h"
#include "screens/qui/AnimationInOutSlide.h"

namespace engine::ui {
class RectTransform;
}

namespace QUI {

class AnimationsSet {
public:
    AnimationInOutSlide BaseAnimationSlide;
    AnimationInOutScale BaseAnimationScale;

    // Puts the rect at the start pose of each enabled animation and tweens it to the end pose
    // (in: hidden -> rest; out: rest -> hidden). Returns the seconds to wait: the sum of both
    // animations' delay and duration, not the longer of the two. realTime: the tweens run while the
    // game clock is stopped.
    float Animate(engine::ui::RectTransform& rectTransform, engine::Vec2 initialAnchoredPosition,
                  engine::Vec3 initialScale, bool animateIn, bool realTime = false) const;

    void Fields(engine::FieldVisitor& v) {
        v.Field("BaseAnimationSlide", BaseAnimationSlide);
        v.Field("BaseAnimationScale", BaseAnimationScale);
    }
};

}  // namespace QUI
