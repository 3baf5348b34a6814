/*
 * Keeps a value from 0 to 1 and shows it by setting the handle's anchors within its parent.
 * Presses, drags and navigation moves go through SetValue to Set, which snaps the value, redraws
 * the handle and raises onValueChanged if the value changed. UpdateVisuals maps the value to a
 * handle position and ValueAt maps a pointer position back, so the two must stay inverse to each
 * other.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

WOODHEW_TYPE(Scrollbar, "Engine.UI.Scrollbar") {}
WOODHEW_ENUM(Scrollbar::Direction, "Engine.UI.Scrollbar.Direction",
             {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});

void Scrollbar::SetHandleRect(RectTransform* r) {
    handleRect_.Reset(r);
    UpdateVisuals();
}
void Scrollbar::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}
void Scrollbar::SetSize(float s) {
    if (!math::IsFinite(s)) return;
    size_ = math::Clamp01(s);
    UpdateVisuals();
}
void Scrollbar::SetNumberOfSteps(int n) {
    numberOfSteps_ = std::max(0, n);
    // Snaps the present value to the new steps, which can change it and notify listeners.
    Set(value_, true);
}

float Scrollbar::Snap(float v) const {
    v = math::Clamp01(v);
    // With 5 steps, 0.3 * 4 = 1.2 rounds to 1 and gives 0.25. A count of 0 or 1 leaves the value
    // continuous.
    if (numberOfSteps_ > 1) v = std::round(v * (numberOfSteps_ - 1)) / (numberOfSteps_ - 1);
    return v;
}

void Scrollbar::Set(float v, bool notify) {
    if (!math::IsFinite(v)) return;
    v = Snap(v);
    // Compared after snapping, so a drag within one step raises no event.
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect_.get();
    if (!handle) return;
    // The handle travels over what its size leaves free: value 0.25 and size 0.2 span 0.2 to 0.4,
    // or 0.6 to 0.8 when reversed.
    float lo = value_ * (1 - size_), hi = lo + size_;
    if (reversed()) {
        float l = 1 - hi;
        hi = 1 - lo;
        lo = l;
    }
    Vec2 mn{0, 0}, mx{1, 1};
    (axis() == 0 ? mn.x : mn.y) = lo;
    (axis() == 0 ? mx.x : mx.y) = hi;
    handle->SetAnchors(mn, mx);
}

float Scrollbar::ValueAt(Vec2 screen) const {
    // The handle's anchors are fractions of its parent, so the parent is the track.
    RectTransform* track = handleRect_ ? handleRect_->parentRect() : nullptr;
    if (!track) track = &RequireRect(gameObject());
    Vec3 local = track->InverseTransformPoint({screen.x, screen.y, 0});
    Rect r = track->rect();
    const int a = axis();
    float length = a == 0 ? r.width : r.height;
    float free = length * (1 - size_);
    // A handle that fills the track has nowhere to go; the value stays and the division below is
    // avoided.
    if (free <= 0) return value_;
    // On a track 100 long with size 0.2, a pointer at 50 gives 50 - 10 = 40 of 80 free, so 0.5.
    // Results outside 0 to 1 are clamped in Snap.
    float p = (a == 0 ? local.x - r.x : local.y - r.y) - grabOffset_ - length * size_ * 0.5f;
    float t = p / free;
    return reversed() ? 1 - t : t;
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != InputButton::Left || !IsInteractable()) return;
    grabOffset_ = 0;
    // A press on the handle grabs it where it is; a press on the track jumps the handle there.
    if (handleRect_ && handleRect_->ContainsWorldPoint(e.position)) {
        Vec3 local = handleRect_->InverseTransformPoint({e.position.x, e.position.y, 0});
        Vec2 c = handleRect_->rect().center();
        // The distance from the handle's centre, which ValueAt subtracts so that the handle does
        // not jump when the drag starts.
        grabOffset_ = axis() == 0 ? local.x - c.x : local.y - c.y;
        return;
    }
    SetValue(ValueAt(e.position));
}

void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (e.button == InputButton::Left && IsInteractable()) SetValue(ValueAt(e.position));
}

void Scrollbar::OnMove(AxisEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        Selectable::OnMove(e);
        return;
    }
    const float step = numberOfSteps_ > 1 ? 1.0f / (numberOfSteps_ - 1) : 0.1f;
    // Zero means a move across the bar, which is left to ordinary navigation. A move along the bar
    // is used up even at its end, so the selection stays here.
    const float sign = AxisStep(e.moveDir, axis() == 0, reversed());
    if (sign == 0) {
        Selectable::OnMove(e);
        return;
    }
    SetValue(value_ + sign * step);
    e.Use();
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v.Field("handleRect", handleRect_);
    v.Field("direction", direction_);
    v.Field("value", value_);
    v.Field("size", size_);
    v.Field("numberOfSteps", numberOfSteps_);
    v.Field("onValueChanged", onValueChanged);
}

}  // namespace engine::ui
