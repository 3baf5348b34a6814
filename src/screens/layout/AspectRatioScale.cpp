/*
 * Blends two designer scales by the screen's aspect ratio and applies the result equally on all
 * three axes.
 */
#include "screens/layout/AspectRatioScale.h"

#include "engine/core/TypeRegistry.h"
#include "screens/layout/AspectRatioBlend.h"

WOODHEW_TYPE(AspectRatioScale, "AspectRatioScale") {}

void AspectRatioScale::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("Trans", Trans);
    v.Field("MinAspectRatio", MinAspectRatio);
    v.Field("MaxAspectRatio", MaxAspectRatio);
}

void AspectRatioScale::Apply() {
    float t = layout::AspectRatioBlend(MinAspectRatio.Ratio(), MaxAspectRatio.Ratio());
    // With scales 1 and 0.8 and a screen halfway between the two ratios, t is 0.5 and the result
    // 0.9.
    _lastOutput = MinAspectRatio.Scale + (MaxAspectRatio.Scale - MinAspectRatio.Scale) * t;
    if (Trans) Trans->SetLocalScale(engine::Vec3{1, 1, 1} * _lastOutput);
}
