/*
 * Starts the enabled slide and scale tweens of one rect and returns the time to wait for them.
 * Each part snaps the rect to its start pose before tweening to the other end. Both ends come from
 * the rest pose passed in, not from where the rect stands, so an interrupted animation does not
 * shift later ones.
 */
#include "screens/qui/AnimationsSet.h"

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace QUI {

float AnimationsSet::Animate(engine::ui::RectTransform& rectTransform, engine::Vec2 initialAnchoredPosition,
                             engine::Vec3 initialScale, bool animateIn, bool realTime) const {
    namespace tween = engine::tween;
    float total = 0;
    if (const AnimationInOutSlide& slide = BaseAnimationSlide; slide.Enabled) {
        engine::Vec2 hidden = initialAnchoredPosition + slide.HiddenElementOffset;
        rectTransform.SetAnchoredPosition(animateIn ? hidden : initialAnchoredPosition);
        engine::ui::TweenAnchorPos(rectTransform, animateIn ? initialAnchoredPosition : hidden, slide.Duration)
            .SetEase(slide.Easing)
            .SetDelay(slide.Delay)
            .SetRealTime(realTime);
        total += slide.Duration + slide.Delay;
    }
    if (const AnimationInOutScale& scale = BaseAnimationScale; scale.Enabled) {
        rectTransform.SetLocalScale(animateIn ? scale.HiddenScale : initialScale);
        tween::Scale(rectTransform, animateIn ? initialScale : scale.HiddenScale, scale.Duration)
            .SetEase(scale.Easing)
            .SetDelay(scale.Delay)
            .SetRealTime(realTime);
        total += scale.Duration + scale.Delay;
    }
    // Both tweens start in this call, so the sum can outlast them: two durations of 0.5 with no
    // delays give 1.0, and with both parts disabled it is 0.
    return total;
}

}  // namespace QUI
