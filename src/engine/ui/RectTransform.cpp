/*
 * Derives a UI rect and its local position from anchors, pivot, size delta and the parent's rect.
 * The position is held twice, as the transform's local position and as anchoredPosition_; written_
 * remembers the local position last accounted for, so a difference means the transform was moved
 * directly and the anchored position must be derived anew. The anchor, pivot and size setters
 * store their value and go through Apply to Recompute, which also carries a changed rect down to
 * the descendants.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace engine::ui {

WOODHEW_TYPE(RectTransform, "Engine.UI.RectTransform") {}

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

// Adds the component if the object has none, so a call can change the object.
RectTransform& RequireRect(GameObject& go) {
    if (auto* r = RectTransform::Of(&go.transform())) return *r;
    return go.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const { return Of(parent()); }

Vec2 RectTransform::anchoredPosition() const {
    Vec2 lp = localPosition().xy();
    return lp == written_ ? anchoredPosition_ : lp - anchorRef_;
}

// The point in the parent's space that anchored positions count from, the pivot's fraction of the
// way between the anchors. A 200 by 100 parent with a centred pivot starts at (-100, -50); with
// anchors (0, 0) and (1, 1) and pivot (0.5, 0.5) the point is (0, 0).
Vec2 RectTransform::ComputeAnchorRef() const {
    RectTransform* p = parentRect();
    if (!p) return {};
    Rect pr = p->rect();
    Vec2 a = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return Vec2{pr.x, pr.y} + Mul(pr.size(), a);
}

void RectTransform::Write(Vec2 ap) {
    anchoredPosition_ = ap;
    Vec3 lp = localPosition();
    Vec2 target = anchorRef_ + ap;
    if (lp.xy() != target) SetLocalPosition({target.x, target.y, lp.z});
    // Read back instead of copied from target, so the exact comparisons with localPosition() hold
    // even if the stored value differs slightly.
    written_ = localPosition().xy();
}

// An unmoved transform keeps its anchored position and follows the new reference point. After a
// direct move, keepWorld leaves the local position as it is and derives the anchored one from the
// new reference; otherwise the old reference is used and the rect shifts along with its anchors.
// The old values must therefore be taken before anchorRef_ is replaced.
void RectTransform::Recompute(bool keepWorld) {
    Vec2 lp = localPosition().xy();
    bool moved = lp != written_;
    Vec2 oldRef = anchorRef_;
    Rect old = rect_;
    RectTransform* p = parentRect();
    Vec2 parentSize = p ? p->rect().size() : Vec2{};
    // In a parent 200 wide, anchors 0.25 to 0.75 and a size delta of 20 give 100 + 20 = 120; a
    // pivot of 0.5 then puts the left edge at -60.
    Vec2 size = Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    anchorRef_ = ComputeAnchorRef();
    Vec2 ap = !moved ? anchoredPosition_ : lp - (keepWorld ? anchorRef_ : oldRef);
    Write(ap);
    // Children depend on this rect, not on where it sits, so an unchanged rect ends the work.
    if (rect_ == old) return;
    // The children's anchor points moved with this rect.
    std::vector<RectTransform*> stack;
    for (Transform* c : children())
        if (auto* r = Of(c)) stack.push_back(r);
    // A rect is finished before its children are pushed, so parentRect()->rect() is current for
    // each one popped. A branch ends at a rect that stays the same.
    while (!stack.empty()) {
        RectTransform* r = stack.back();
        stack.pop_back();
        Rect before = r->rect_;
        Vec2 clp = r->localPosition().xy();
        // Taken against the child's old reference point, before it is recomputed below.
        Vec2 cap = clp == r->written_ ? r->anchoredPosition_ : clp - r->anchorRef_;
        Vec2 psize = r->parentRect()->rect().size();
        Vec2 csize = Mul(psize, r->anchorMax_ - r->anchorMin_) + r->sizeDelta_;
        r->rect_ = {-r->pivot_.x * csize.x, -r->pivot_.y * csize.y, csize.x, csize.y};
        r->anchorRef_ = r->ComputeAnchorRef();
        r->Write(cap);
        if (r->rect_ == before) continue;
        for (Transform* c : r->children())
            if (auto* rr = Of(c)) stack.push_back(rr);
    }
}

void RectTransform::Apply() { Recompute(false); }

void RectTransform::OnParentChanged() { Recompute(true); }

void RectTransform::SetAnchorMin(Vec2 v) {
    if (v == anchorMin_) return;
    // Reading the anchored position first and then marking the local one as accounted for makes
    // Recompute keep the anchored position, so the rect moves with its anchors. The setters below
    // follow the same order.
    Vec2 ap = anchoredPosition();
    anchorMin_ = v;
    anchoredPosition_ = ap;
    written_ = localPosition().xy();
    Apply();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    if (v == anchorMax_) return;
    Vec2 ap = anchoredPosition();
    anchorMax_ = v;
    anchoredPosition_ = ap;
    written_ = localPosition().xy();
    Apply();
}

// Setting both anchors together spares the descendants a pass with a half-changed pair.
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    Vec2 ap = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    anchoredPosition_ = ap;
    written_ = localPosition().xy();
    Apply();
}

void RectTransform::SetPivot(Vec2 v) {
    if (v == pivot_) return;
    Vec2 ap = anchoredPosition();
    pivot_ = v;
    anchoredPosition_ = ap;
    written_ = localPosition().xy();
    Apply();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // A NaN or infinite value is dropped, leaving the old position in place.
    if (!math::IsFinite(v)) return;
    Write(v);
}

void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == sizeDelta_ || !math::IsFinite(v)) return;
    Vec2 ap = anchoredPosition();
    sizeDelta_ = v;
    anchoredPosition_ = ap;
    written_ = localPosition().xy();
    Apply();
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_); }

// Moves the lower left corner while the upper right one stays. With width 100, pivot 0.5 and an
// offset of 10, the width becomes 90 and the position shifts by 5, so the edges go from -50 and 50
// to -40 and 50. The new position is worked out before SetSizeDelta changes the size it depends
// on.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 offset = v - offsetMin();
    Vec2 ap = anchoredPosition() + Mul(offset, Vec2{1, 1} - pivot_);
    SetSizeDelta(sizeDelta_ - offset);
    SetAnchoredPosition(ap);
}

// The mirror case: growing by the offset shifts the position by the pivot's share of it, so the
// lower left corner stays.
void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 offset = v - offsetMax();
    Vec2 ap = anchoredPosition() + Mul(offset, pivot_);
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(ap);
}

// Solves the size formula of Recompute for the size delta: 120 wide in a 200 wide parent with
// anchors 0.25 to 0.75 needs 120 - 100 = 20.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    RectTransform* p = parentRect();
    Vec2 parentSize = p ? p->rect().size() : Vec2{};
    Vec2 sd = sizeDelta_;
    if (axis == Axis::Horizontal) sd.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else sd.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(sd);
}

// The inset counts inwards from the edge. For the top edge, inset 10, size 40 and pivot 0.5 give a
// y of -10 - 20 = -30, so the rect spans 10 to 50 below that edge. The other axis keeps its
// values.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float a = end ? 1.0f : 0.0f;
    Vec2 mn = anchorMin_, mx = anchorMax_, sd = sizeDelta_, ap = anchoredPosition();
    float& amin = vertical ? mn.y : mn.x;
    float& amax = vertical ? mx.y : mx.x;
    // With equal anchors the size delta is the size itself, whatever the parent measures.
    amin = amax = a;
    float piv = vertical ? pivot_.y : pivot_.x;
    (vertical ? sd.y : sd.x) = size;
    (vertical ? ap.y : ap.x) = end ? -inset - size * (1 - piv) : inset + size * piv;
    SetAnchors(mn, mx);
    SetSizeDelta(sd);
    // Comes last because the two setters before it preserve the old anchored position.
    SetAnchoredPosition(ap);
}

// Corners run bottom left, top left, top right, bottom right in local space.
void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    const Rect r = rect_;
    out[0] = TransformPoint({r.xMin(), r.yMin(), 0});
    out[1] = TransformPoint({r.xMin(), r.yMax(), 0});
    out[2] = TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = TransformPoint({r.xMax(), r.yMin(), 0});
}

// The axis-aligned box around the four corners, so it is larger than the rect itself when that is
// rotated by a slant.
Rect RectTransform::WorldRect() const {
    Vec3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

// Testing in local space takes rotation and scale into account. The upper limits are excluded, so
// rects side by side do not both claim a point on their shared edge.
bool RectTransform::ContainsWorldPoint(Vec2 p) const {
    Vec3 local = InverseTransformPoint({p.x, p.y, 0});
    return local.x >= rect_.xMin() && local.x < rect_.xMax() && local.y >= rect_.yMin() && local.y < rect_.yMax();
}

void RectTransform::Fields(FieldVisitor& v) {
    Vec2 lp = localPosition().xy();
    // Folds a direct move into anchoredPosition_ first, so the visitor does not get a stale value.
    if (lp != written_) {
        anchoredPosition_ = lp - anchorRef_;
        written_ = lp;
    }
    v.Field("anchorMin", anchorMin_);
    v.Field("anchorMax", anchorMax_);
    v.Field("pivot", pivot_);
    v.Field("anchoredPosition", anchoredPosition_);
    v.Field("sizeDelta", sizeDelta_);
}

}  // namespace engine::ui
