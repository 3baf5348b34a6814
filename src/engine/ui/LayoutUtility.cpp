/*
 * Answers how large a rect wants to be on one axis, from the components registered in its parts().
 * LayoutGroup calls Get for its children, and Get calls back into a child's own group, so one
 * query can descend through nested groups.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool LayoutUtility::Ignores(const RectTransform& rect) {
    const LayoutElement* le = rect.parts().element;
    return le && le->enabled() && le->ignoreLayout;
}

LayoutSizes LayoutUtility::Get(const RectTransform& rect, int axis) {
    LayoutSizes s;
    const UIParts& parts = rect.parts();
    const LayoutGroup* group = parts.layout;
    if (group && group->enabled()) {
        s.min = group->MinSize(axis);
        s.preferred = group->PreferredSize(axis);
    } else {
        // Graphics supply a preferred size only, the largest among the enabled ones. Their minimum
        // stays 0 unless a LayoutElement sets one.
        for (const Graphic* g : parts.graphics) {
            if (!g->enabled()) continue;
            Vec2 p = g->preferredSize();
            s.preferred = std::max(s.preferred, axis == 0 ? p.x : p.y);
        }
    }
    if (const LayoutElement* le = parts.element; le && le->enabled()) {
        float mn = axis == 0 ? le->minWidth : le->minHeight;
        float pr = axis == 0 ? le->preferredWidth : le->preferredHeight;
        float fl = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
        if (mn >= 0) s.min = mn;
        if (pr >= 0) s.preferred = pr;
        if (fl >= 0) s.flexible = fl;
    }
    // Preferred never falls below min, which the interpolation in LayoutGroup::Arrange relies on:
    // min 50 with preferred 30 yields 50.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

}  // namespace engine::ui
