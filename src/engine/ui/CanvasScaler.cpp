/*
 * Computes a canvas scale from the screen size, either constant or relative to a reference
 * resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/Fields.h"

namespace engine::ui {

WOODHEW_TYPE(CanvasScaler, "Engine.UI.CanvasScaler") {}
WOODHEW_ENUM(CanvasScaler::ScaleMode, "Engine.UI.CanvasScaler.ScaleMode",
             {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});

float CanvasScaler::ComputeScale(int width, int height) const {
    if (uiScaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    // The logarithms below need positive sizes, so anything else falls back to 1.
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || width <= 0 || height <= 0) return 1;
    float logW = std::log2(width / referenceResolution_.x);
    float logH = std::log2(height / referenceResolution_.y);
    // For 1600x600 against 800x600, the logs are 1 and 0; a match of 0.5 gives 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * matchWidthOrHeight_);
}

void CanvasScaler::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("uiScaleMode", uiScaleMode_);
    v.Field("referenceResolution", referenceResolution_);
    v.Field("matchWidthOrHeight", matchWidthOrHeight_);
    v.Field("scaleFactor", scaleFactor_);
}

}  // namespace engine::ui
