#pragma once
// Sizes its own rect to what its content asks on each axis: its layout group's (or graphic's)
// minimum or preferred size.

#include "engine/core/Behaviour.h"

namespace engine::ui {

class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Applies the fit now.
    void Fit();

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine::ui
