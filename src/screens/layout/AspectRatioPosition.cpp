/*
 * Blends two designer positions by the screen's aspect ratio and writes the result to a UI rect or
 * a plain transform, whichever UseRectTransform selects.
 */
#include "screens/layout/AspectRatioPosition.h"

#include "engine/core/TypeRegistry.h"
#include "screens/layout/AspectRatioBlend.h"

WOODHEW_TYPE(AspectRatioPosition, "AspectRatioPosition") {}

void AspectRatioPosition::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("UseRectTransform", UseRectTransform);
    v.Field("RectTrans", RectTrans);
    v.Field("Trans", Trans);
    v.Field("MinAspectRatio", MinAspectRatio);
    v.Field("MaxAspectRatio", MaxAspectRatio);
}

void AspectRatioPosition::Apply() {
    float t = layout::AspectRatioBlend(MinAspectRatio.Ratio(), MaxAspectRatio.Ratio());
    // Stored before the target is checked, so LastOutput is current even when nothing is moved.
    _lastOutput = MinAspectRatio.Position + (MaxAspectRatio.Position - MinAspectRatio.Position) * t;
    if (UseRectTransform) {
        if (!RectTrans) return;
        RectTrans->SetAnchoredPosition({_lastOutput.x, _lastOutput.y});
        // The anchored position carries only x and y. The local position is read after it is set,
        // so that writing z keeps the x and y just produced.
        engine::Vec3 lp = RectTrans->localPosition();
        RectTrans->SetLocalPosition({lp.x, lp.y, _lastOutput.z});
    } else if (Trans) {
        Trans->SetLocalPosition(_lastOutput);
    }
}
