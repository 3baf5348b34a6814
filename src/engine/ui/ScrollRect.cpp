/*
 * Scrolls a content rect inside a viewport by changing the content's anchored position. Drags and
 * the wheel move the content, then call Clamp to bring it back within the edges and Sync to update
 * the scroll bars and raise onValueChanged. Scroll bars work the other way: their listener calls
 * SetNormalized, which moves the content and syncs. Every measurement goes through Extents, and
 * LateUpdate repeats Clamp and Sync each frame.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine::ui {

WOODHEW_TYPE(ScrollRect, "Engine.UI.ScrollRect") {}
WOODHEW_ENUM(ScrollRect::MovementType, "Engine.UI.ScrollRect.MovementType",
             {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});

RectTransform& ScrollRect::viewport() const { return viewport_ ? *viewport_ : RequireRect(gameObject()); }

void ScrollRect::Awake() { RequireRect(gameObject()); }

// Measures both rects in the viewport's local space. Without content, both content bounds are 0.
void ScrollRect::Extents(int axis, float& cMin, float& cMax, float& vMin, float& vMax) const {
    const RectTransform& view = viewport();
    Rect vr = view.rect();
    vMin = axis == 0 ? vr.xMin() : vr.yMin();
    vMax = axis == 0 ? vr.xMax() : vr.yMax();
    cMin = cMax = 0;
    RectTransform* c = content_.get();
    if (!c) return;
    Vec3 corners[4];
    c->GetWorldCorners(corners);
    // Two opposite corners are enough for the bounds; the min and max below keep them ordered when
    // a negative scale swaps the corners.
    Vec3 a = view.InverseTransformPoint(corners[0]), b = view.InverseTransformPoint(corners[2]);
    cMin = std::min(axis == 0 ? a.x : a.y, axis == 0 ? b.x : b.y);
    cMax = std::max(axis == 0 ? a.x : a.y, axis == 0 ? b.x : b.y);
}

// The share of the hidden length that lies before the view's left or bottom edge. With content
// from -50 to 250 and a view from 0 to 200, 100 is hidden and the result is 50 / 100 = 0.5.
float ScrollRect::Normalized(int axis) const {
    float cMin, cMax, vMin, vMax;
    Extents(axis, cMin, cMax, vMin, vMax);
    float hidden = (cMax - cMin) - (vMax - vMin);
    // Nothing is hidden, so there is no range to divide by; the result is 1 if the content starts
    // before the view's edge, else 0.
    if (hidden <= 0) return vMin > cMin + 1e-3f ? 1.0f : 0.0f;
    return std::clamp((vMin - cMin) / hidden, 0.0f, 1.0f);
}

// The inverse of Normalized: finds where the content's minimum edge must lie and shifts the
// content by the difference. With the view starting at 0, 100 hidden and value 0.25, the target is
// -25; content now at -50 moves by +25. The shift is applied to the anchored position as it is,
// which presumes the content's parent has the viewport's scale and rotation.
void ScrollRect::SetNormalized(int axis, float value) {
    RectTransform* c = content_.get();
    if (!c || !math::IsFinite(value)) return;
    float cMin, cMax, vMin, vMax;
    Extents(axis, cMin, cMax, vMin, vMax);
    float hidden = (cMax - cMin) - (vMax - vMin);
    float target = vMin - math::Clamp01(value) * std::max(0.0f, hidden);
    Vec2 p = c->anchoredPosition();
    (axis == 0 ? p.x : p.y) += target - cMin;
    MoveContent(p);
    Sync();
}

// Each axis syncs on its own, so a change on both can raise onValueChanged twice, first with the
// old y.
void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetNormalized(0, p.x);
    SetNormalized(1, p.y);
}

void ScrollRect::MoveContent(Vec2 p) {
    if (RectTransform* c = content_.get()) c->SetAnchoredPosition(p);
}

void ScrollRect::Clamp() {
    RectTransform* c = content_.get();
    if (!c || movementType == MovementType::Unrestricted) return;
    Vec2 p = c->anchoredPosition();
    const Vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float cMin, cMax, vMin, vMax;
        Extents(axis, cMin, cMax, vMin, vMax);
        // Content smaller than the view stays at its pivot's side.
        float excess = (vMax - vMin) - (cMax - cMin);
        if (excess > 0) {
            // Pads the measured bounds to the view's length, split by the pivot. With a view 0 to
            // 200, content 100 to 220 and pivot 1, the bounds become 20 to 220, and the offset of
            // -20 leaves the content's top at the view's top.
            float piv = axis == 0 ? pivot.x : pivot.y;
            cMin -= excess * piv;
            cMax += excess * (1 - piv);
        }
        float offset = 0;
        if (cMin > vMin) offset = vMin - cMin;
        else if (cMax < vMax) offset = vMax - cMax;
        (axis == 0 ? p.x : p.y) += offset;
    }
    MoveContent(p);
}

// Sets the bars without notifying, or their listeners would call SetNormalized and move the
// content again.
void ScrollRect::Sync() {
    Vec2 n = normalizedPosition();
    if (Scrollbar* s = horizontalScrollbar_.get()) {
        float cMin, cMax, vMin, vMax;
        Extents(0, cMin, cMax, vMin, vMax);
        s->SetSize(cMax > cMin ? std::min(1.0f, (vMax - vMin) / (cMax - cMin)) : 1.0f);
        s->SetValueWithoutNotify(n.x);
    }
    if (Scrollbar* s = verticalScrollbar_.get()) {
        float cMin, cMax, vMin, vMax;
        Extents(1, cMin, cMax, vMin, vMax);
        s->SetSize(cMax > cMin ? std::min(1.0f, (vMax - vMin) / (cMax - cMin)) : 1.0f);
        s->SetValueWithoutNotify(n.y);
    }
    if (n != lastNormalized_) {
        // Stored before the event is raised, so a listener that causes another Sync at the same
        // position does not raise it again. The initial (-1, -1) lies outside the normalized
        // range, so the first Sync raises the event.
        lastNormalized_ = n;
        onValueChanged.Invoke(n);
    }
}

void ScrollRect::Listen(Scrollbar* s, int axis) {
    if (!s) return;
    // Removing first keeps a single listener when the same bar is connected again.
    s->onValueChanged.RemoveListener(this);
    s->onValueChanged.AddListener(this, [this, axis](float v) { SetNormalized(axis, v); });
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
    if (horizontalScrollbar_) horizontalScrollbar_->onValueChanged.RemoveListener(this);
    horizontalScrollbar_.Reset(s);
    // While disabled the bar is only stored; OnEnable connects it.
    if (isActiveAndEnabled()) Listen(s, 0);
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
    if (verticalScrollbar_) verticalScrollbar_->onValueChanged.RemoveListener(this);
    verticalScrollbar_.Reset(s);
    if (isActiveAndEnabled()) Listen(s, 1);
}

void ScrollRect::OnEnable() {
    Listen(horizontalScrollbar_.get(), 0);
    Listen(verticalScrollbar_.get(), 1);
}

void ScrollRect::OnDisable() {
    if (horizontalScrollbar_) horizontalScrollbar_->onValueChanged.RemoveListener(this);
    if (verticalScrollbar_) verticalScrollbar_->onValueChanged.RemoveListener(this);
    dragging_ = false;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != InputButton::Left || !content_) return;
    Vec3 local = viewport().InverseTransformPoint({e.position.x, e.position.y, 0});
    // Both starting points are kept so that OnDrag can work from the total movement. After a pull
    // past an edge, the content then stays put until the pointer has come back as far.
    dragStartPointer_ = local.xy();
    dragStartContent_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content_) return;
    Vec3 local = viewport().InverseTransformPoint({e.position.x, e.position.y, 0});
    Vec2 delta = local.xy() - dragStartPointer_;
    Vec2 p = dragStartContent_ + delta;
    // A locked axis keeps its present position, not the one from the start of the drag.
    if (!horizontal) p.x = content_->anchoredPosition().x;
    if (!vertical) p.y = content_->anchoredPosition().y;
    MoveContent(p);
    Clamp();
    Sync();
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content_) return;
    Vec2 d = e.scrollDelta;
    // A wheel turned away from the player shows what is above; with one axis the wheel drives it.
    d.y = -d.y;
    // Only the larger component is borrowed, so a device with its own movement along the scrolled
    // axis keeps it.
    if (vertical && !horizontal && std::abs(d.x) > std::abs(d.y)) d.y = d.x;
    if (horizontal && !vertical && std::abs(d.y) > std::abs(d.x)) d.x = d.y;
    Vec2 p = content_->anchoredPosition();
    if (horizontal) p.x += d.x * scrollSensitivity;
    if (vertical) p.y += d.y * scrollSensitivity;
    MoveContent(p);
    Clamp();
    Sync();
}

// Catches content or viewport changes made outside the scroll handlers, such as a resize.
void ScrollRect::LateUpdate() {
    Clamp();
    Sync();
}

void ScrollRect::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("content", content_);
    v.Field("viewport", viewport_);
    v.Field("horizontal", horizontal);
    v.Field("vertical", vertical);
    v.Field("movementType", movementType);
    v.Field("scrollSensitivity", scrollSensitivity);
    v.Field("horizontalScrollbar", horizontalScrollbar_);
    v.Field("verticalScrollbar", verticalScrollbar_);
    v.Field("onValueChanged", onValueChanged);
}

}  // namespace engine::ui
