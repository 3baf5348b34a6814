/*
 * Keeps a number inside a range and shows it through the anchors of a fill and a handle. Range
 * changes, value setters, pointer input and navigation moves all end in Set, which clamps, stores,
 * redraws and then notifies. Pointer input first passes through UpdateDrag, which turns a screen
 * position into a 0..1 fraction of the track for SetNormalizedValue to map onto the range.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

WOODHEW_TYPE(Slider, "Engine.UI.Slider") {}
WOODHEW_ENUM(Slider::Direction, "Engine.UI.Slider.Direction",
             {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});

void Slider::SetFillRect(RectTransform* r) {
    fillRect_.Reset(r);
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
    handleRect_.Reset(r);
    UpdateVisuals();
}
void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}
// Set clamps the old value again: with value 8, a range of 0 to 5 gives 5 and raises the event. If
// the value still fits, no event is raised, but the visuals move because its fraction changed.
void Slider::SetRange(float min, float max) {
    if (!math::IsFinite(min) || !math::IsFinite(max)) return;
    minValue_ = min;
    maxValue_ = max;
    Set(value_, true);
}
void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

float Slider::Clamp(float v) const {
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

// An empty range has no length to divide by, so it counts as 0.
float Slider::normalizedValue() const {
    return minValue_ == maxValue_ ? 0.0f : math::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float v) { SetValue(math::Lerp(minValue_, maxValue_, v)); }

// An unchanged value still redraws, since the range or mode may have changed around it, but raises
// no event. Listeners run last, so they see the new value and visuals.
void Slider::Set(float v, bool notify) {
    if (!math::IsFinite(v)) return;
    v = Clamp(v);
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect_.get()) {
        Vec2 mn{0, 0}, mx{1, 1};
        float& lo = a == 0 ? mn.x : mn.y;
        float& hi = a == 0 ? mx.x : mx.y;
        // The fill grows from the end where the value starts: at a fraction of 0.25 it spans 0 to
        // 0.25, or 0.75 to 1 when reversed.
        if (reversed()) lo = 1 - n;
        else hi = n;
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vec2 mn{0, 0}, mx{1, 1};
        float at = reversed() ? 1 - n : n;
        (a == 0 ? mn.x : mn.y) = at;
        (a == 0 ? mx.x : mx.y) = at;
        handle->SetAnchors(mn, mx);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // Anchors are fractions of the parent rect, so the pointer is measured against the handle's
    // parent, then the fill's, then the slider's own rect.
    RectTransform* track = handleRect_ ? handleRect_->parentRect() : (fillRect_ ? fillRect_->parentRect() : nullptr);
    if (!track) track = &RequireRect(gameObject());
    Vec3 local = track->InverseTransformPoint({e.position.x, e.position.y, 0});
    Rect r = track->rect();
    const int a = axis();
    float size = a == 0 ? r.width : r.height;
    if (size <= 0) return;
    // With a track from -100, 200 wide, a pointer at 50 gives (50 + 100) / 200 = 0.75, or 0.25
    // when reversed.
    float t = math::Clamp01(((a == 0 ? local.x : local.y) - (a == 0 ? r.x : r.y)) / size);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == InputButton::Left && IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button == InputButton::Left && IsInteractable()) UpdateDrag(e);
}

void Slider::OnMove(AxisEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        Selectable::OnMove(e);
        return;
    }
    const float step = wholeNumbers_ ? 1.0f : (maxValue_ - minValue_) * 0.1f;
    const float sign = AxisStep(e.moveDir, axis() == 0, reversed());
    // A move across the axis goes to the base class, so it can still leave for a neighbouring
    // control.
    if (sign == 0) {
        Selectable::OnMove(e);
        return;
    }
    SetValue(value_ + sign * step);
    e.Use();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

// Clamps directly instead of through Set, so loading raises no event; OnEnable brings the visuals
// up to date.
void Slider::OnAfterDeserialize() { value_ = Clamp(value_); }

void Slider::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v.Field("fillRect", fillRect_);
    v.Field("handleRect", handleRect_);
    v.Field("direction", direction_);
    v.Field("minValue", minValue_);
    v.Field("maxValue", maxValue_);
    v.Field("wholeNumbers", wholeNumbers_);
    v.Field("value", value_);
    v.Field("onValueChanged", onValueChanged);
}

}  // namespace engine::ui
