/*
 * Resizes a rect to the minimum or preferred size that LayoutUtility reports for it, each axis by
 * its own mode. Awake puts the fitter in its rect's parts; nothing is resized until Fit is called.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

WOODHEW_TYPE(ContentSizeFitter, "Engine.UI.ContentSizeFitter") {}
WOODHEW_ENUM(ContentSizeFitter::FitMode, "Engine.UI.ContentSizeFitter.FitMode",
             {{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}});

void ContentSizeFitter::Awake() { RequireRect(gameObject()).parts().fitter = this; }

void ContentSizeFitter::OnDestroy() {
    // Leaves the slot alone if another fitter has since replaced this one.
    if (RectTransform* r = RectTransform::Of(&transform()); r && r->parts().fitter == this) r->parts().fitter = nullptr;
}

void ContentSizeFitter::Fit() {
    RectTransform& rt = RequireRect(gameObject());
    const FitMode modes[2] = {horizontalFit, verticalFit};
    // Width goes first, so the height is queried only after the new width has been set.
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        LayoutSizes s = LayoutUtility::Get(rt, axis);
        // With a minimum of 40 and a preferred size of 120, MinSize sets 40 and PreferredSize 120.
        float value = modes[axis] == FitMode::MinSize ? s.min : s.preferred;
        rt.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, value);
    }
}

void ContentSizeFitter::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("horizontalFit", horizontalFit);
    v.Field("verticalFit", verticalFit);
}

}  // namespace engine::ui
