#pragma once
// Scales a root canvas with the screen: a constant pixel size, or a size that follows the screen
// relative to a reference resolution, matching its width, its height or a blend of the two
// (logarithmic, so that a screen twice as wide and half as high keeps the scale at a match of 0.5).

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine::ui {

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void SetUiScaleMode(ScaleMode m) { uiScaleMode_ = m; }
    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 r) { referenceResolution_ = r; }
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float m) { matchWidthOrHeight_ = math::Clamp01(m); }
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float s) { scaleFactor_ = s > 0 ? s : scaleFactor_; }

    // The canvas scale for a screen of this size.
    float ComputeScale(int width, int height) const;

    void Fields(FieldVisitor& v) override;

private:
    ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
    Vec2 referenceResolution_{800, 600};
    float matchWidthOrHeight_ = 0;
    float scaleFactor_ = 1;
};

}  // namespace engine::ui
