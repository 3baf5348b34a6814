/*
 * Measures and places children in a row or a column. Total combines child sizes to answer MinSize
 * and PreferredSize, and Arrange turns the rect's actual size into child positions and sizes; both
 * use the same child list and ChildSize. Nested groups are measured by recursion, since
 * LayoutUtility::Get asks a child's own group for its totals. Sizes are not cached here, so a
 * query walks the children again. Arrange takes this rect's size as it stands, so a parent that
 * sizes this group must be arranged first.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

WOODHEW_TYPE(HorizontalLayoutGroup, "Engine.UI.HorizontalLayoutGroup") {}
WOODHEW_TYPE(VerticalLayoutGroup, "Engine.UI.VerticalLayoutGroup") {}

void RectOffset::Fields(FieldVisitor& v) {
    v.Field("left", left);
    v.Field("right", right);
    v.Field("top", top);
    v.Field("bottom", bottom);
}

void LayoutGroup::Awake() { RequireRect(gameObject()).parts().layout = this; }

void LayoutGroup::OnDestroy() {
    if (RectTransform* r = RectTransform::Of(&transform()); r && r->parts().layout == this) r->parts().layout = nullptr;
}

// Keeps direct children that have a rect, are active, are not being destroyed and do not ignore
// layout. Measuring and placing both start from this list, so they agree on the number of gaps.
void LayoutGroup::Children(std::vector<RectTransform*>& out) const {
    out.clear();
    for (Transform* t : transform().children()) {
        RectTransform* r = RectTransform::Of(t);
        if (!r || !r->gameObject().activeInHierarchy() || r->gameObject().IsDestroying()) continue;
        if (LayoutUtility::Ignores(*r)) continue;
        out.push_back(r);
    }
    if (reverseArrangement) std::reverse(out.begin(), out.end());
}

namespace {
// Without control the child's current rect size serves as both its minimum and its preferred size,
// so the group moves such a child but does not resize it.
float ChildSize(const RectTransform& r, int axis, bool control, bool preferred) {
    if (!control) return axis == 0 ? r.rect().width : r.rect().height;
    LayoutSizes s = LayoutUtility::Get(r, axis);
    return preferred ? s.preferred : s.min;
}
}  // namespace

// Sizes add up along the main axis, while the largest child decides across it. Children 30 and 50
// wide, spacing 10 and padding 5 on either side give 30 + 50 + 10 + 10 = 100 in a row, but 50 + 10
// = 60 in a column.
float LayoutGroup::Total(int axis, bool preferred) const {
    std::vector<RectTransform*> kids;
    Children(kids);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    // True for y in a column and for x in a row.
    const bool main = (axis == 1) == vertical_;
    float total = 0;
    for (RectTransform* r : kids) {
        float s = ChildSize(*r, axis, control, preferred);
        total = main ? total + s : std::max(total, s);
    }
    // Gaps lie between children only. The count test also keeps the unsigned size() - 1 from
    // wrapping around when the list is empty.
    if (main && kids.size() > 1) total += spacing * static_cast<float>(kids.size() - 1);
    return total + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
}

float LayoutGroup::MinSize(int axis) const { return Total(axis, false); }
float LayoutGroup::PreferredSize(int axis) const { return Total(axis, true); }

void LayoutGroup::Arrange() {
    std::vector<RectTransform*> kids;
    Children(kids);
    if (kids.empty()) return;
    const Vec2 size = RequireRect(gameObject()).rect().size();
    // The enum value splits into three columns by three rows: 5 gives h = 2 and v = 1, so align is
    // {1, 0.5}.
    const int h = static_cast<int>(childAlignment) % 3, v = static_cast<int>(childAlignment) / 3;
    const float align[2] = {h * 0.5f, v * 0.5f};  // x from the left, y from the top
    for (int axis = 0; axis < 2; ++axis) {
        const bool control = axis == 0 ? childControlWidth : childControlHeight;
        const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
        const bool main = (axis == 1) == vertical_;
        const float start = static_cast<float>(axis == 0 ? padding.left : padding.top);
        const float available = (axis == 0 ? size.x : size.y) - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        const auto edge = axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top;
        // Across the main axis each child is placed on its own. Forced expansion fills the
        // available length but does not go below the child's minimum. For a child larger than that
        // length, available - s is negative, so a centred child sticks out equally on both sides.
        if (!main) {
            for (RectTransform* r : kids) {
                float s = ChildSize(*r, axis, control, true);
                if (control && expand) s = std::max(available, ChildSize(*r, axis, true, false));
                r->SetInsetAndSizeFromParentEdge(edge, start + (available - s) * align[axis], s);
            }
            continue;
        }
        // Main axis: sizes between min and preferred when short of space, extra space to the
        // flexible children (all of them when forced to expand).
        std::vector<float> sizes(kids.size()), flex(kids.size());
        float totalMin = 0, totalPref = 0, totalFlex = 0;
        for (size_t i = 0; i < kids.size(); ++i) {
            float flexible = LayoutUtility::Get(*kids[i], axis).flexible;
            // Forced expansion gives a child a weight of at least 1; otherwise a child without a
            // flexible size takes no extra space.
            flex[i] = expand ? std::max(flexible, 1.0f) : std::max(flexible, 0.0f);
            totalMin += ChildSize(*kids[i], axis, control, false);
            totalPref += ChildSize(*kids[i], axis, control, true);
            totalFlex += flex[i];
        }
        const float gaps = spacing * static_cast<float>(kids.size() - 1);
        float room = available - gaps;
        std::vector<float> slots(kids.size());
        if (control && room < totalPref) {
            // Minimums 20 and 40, preferred sizes 60 and 80 and a room of 100 give t = (100 - 60)
            // / (140 - 60) = 0.5 and sizes 40 and 60, which fill the room. With less room than the
            // minimums t stays 0 and the block overflows. The comparison of the totals avoids a
            // division by zero.
            float t = totalPref > totalMin ? std::clamp((room - totalMin) / (totalPref - totalMin), 0.0f, 1.0f) : 1.0f;
            for (size_t i = 0; i < kids.size(); ++i) {
                float mn = ChildSize(*kids[i], axis, true, false), pr = ChildSize(*kids[i], axis, true, true);
                sizes[i] = mn + (pr - mn) * t;
                slots[i] = sizes[i];
            }
        } else {
            // With room 200, preferred sizes 60 and 80 and weights 1 and 3, the extra 60 splits
            // into 15 and 45, giving slots of 75 and 125.
            float extra = std::max(0.0f, room - totalPref);
            for (size_t i = 0; i < kids.size(); ++i) {
                sizes[i] = ChildSize(*kids[i], axis, control, true);
                float share = totalFlex > 0 ? extra * flex[i] / totalFlex : 0;
                slots[i] = sizes[i] + share;
                // A controlled child fills its slot. An uncontrolled one keeps its size and is
                // aligned inside the slot further down.
                if (control) sizes[i] = slots[i];
            }
        }
        float used = gaps;
        for (float s : slots) used += s;
        // Only left-over length shifts the block; one that overflows begins at the padding edge
        // whatever the alignment.
        float pos = start + std::max(0.0f, available - used) * align[axis];
        for (size_t i = 0; i < kids.size(); ++i) {
            float inSlot = (slots[i] - sizes[i]) * align[axis];
            kids[i]->SetInsetAndSizeFromParentEdge(edge, pos + inSlot, sizes[i]);
            pos += slots[i] + spacing;
        }
    }
}

void LayoutGroup::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("padding", padding);
    v.Field("spacing", spacing);
    v.Field("childAlignment", childAlignment);
    v.Field("childControlWidth", childControlWidth);
    v.Field("childControlHeight", childControlHeight);
    v.Field("childForceExpandWidth", childForceExpandWidth);
    v.Field("childForceExpandHeight", childForceExpandHeight);
    v.Field("reverseArrangement", reverseArrangement);
}

}  // namespace engine::ui
