/*
 * Each function here builds a tween from a getter, a setter, an end value and a duration, then
 * marks the component as its target. The lambdas hold a raw pointer to that component, so the
 * tween must not run after it is gone; the target is what links the two lifetimes. Tweens on one
 * component share a target, so killing by it stops them together.
 */
#include "engine/ui/UITweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

tween::Tween TweenColor(Graphic& g, Color end, float duration) {
    Graphic* p = &g;
    return tween::To([p] { return p->color(); }, [p](Color c) { p->SetColor(c); }, end, duration).SetTarget(p);
}

// Rereads the colour at every step and replaces the alpha alone: a step of 0.5 on (1, 0.5, 0, 1)
// writes (1, 0.5, 0, 0.5). TweenColor writes alpha too, so the two compete on one graphic.
tween::Tween TweenAlpha(Graphic& g, float end, float duration) {
    Graphic* p = &g;
    return tween::To([p] { return p->color().a; }, [p](float a) { p->SetColor(p->color().WithAlpha(a)); }, end, duration)
        .SetTarget(p);
}

tween::Tween TweenAlpha(CanvasGroup& group, float end, float duration) {
    CanvasGroup* p = &group;
    return tween::To([p] { return p->alpha(); }, [p](float a) { p->SetAlpha(a); }, end, duration).SetTarget(p);
}

tween::Tween TweenFillAmount(Image& image, float end, float duration) {
    Image* p = &image;
    return tween::To([p] { return p->fillAmount(); }, [p](float f) { p->SetFillAmount(f); }, end, duration).SetTarget(p);
}

tween::Tween TweenAnchorPos(RectTransform& rect, Vec2 end, float duration) {
    RectTransform* p = &rect;
    return tween::To([p] { return p->anchoredPosition(); }, [p](Vec2 v) { p->SetAnchoredPosition(v); }, end, duration)
        .SetTarget(p);
}

// Keeps the y of the moment: a step of 25 at (10, 40) writes (25, 40). It can therefore run beside
// TweenAnchorPosY, but not beside TweenAnchorPos, which writes both axes.
tween::Tween TweenAnchorPosX(RectTransform& rect, float end, float duration) {
    RectTransform* p = &rect;
    return tween::To([p] { return p->anchoredPosition().x; },
                     [p](float x) { p->SetAnchoredPosition({x, p->anchoredPosition().y}); }, end, duration)
        .SetTarget(p);
}

tween::Tween TweenAnchorPosY(RectTransform& rect, float end, float duration) {
    RectTransform* p = &rect;
    return tween::To([p] { return p->anchoredPosition().y; },
                     [p](float y) { p->SetAnchoredPosition({p->anchoredPosition().x, y}); }, end, duration)
        .SetTarget(p);
}

// Moves one anchor; to shift both with a constant gap, run TweenAnchorMax with the same duration
// and easing.
tween::Tween TweenAnchorMin(RectTransform& rect, Vec2 end, float duration) {
    RectTransform* p = &rect;
    return tween::To([p] { return p->anchorMin(); }, [p](Vec2 v) { p->SetAnchorMin(v); }, end, duration).SetTarget(p);
}

tween::Tween TweenAnchorMax(RectTransform& rect, Vec2 end, float duration) {
    RectTransform* p = &rect;
    return tween::To([p] { return p->anchorMax(); }, [p](Vec2 v) { p->SetAnchorMax(v); }, end, duration).SetTarget(p);
}

tween::Tween TweenSizeDelta(RectTransform& rect, Vec2 end, float duration) {
    RectTransform* p = &rect;
    return tween::To([p] { return p->sizeDelta(); }, [p](Vec2 v) { p->SetSizeDelta(v); }, end, duration).SetTarget(p);
}

}  // namespace engine::ui
