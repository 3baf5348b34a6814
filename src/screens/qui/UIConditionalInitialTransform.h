#pragma once
// A rest pose of the UI element beside it for one screen aspect ratio: the element takes the
// first such pose that fits the screen at its first enable.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace QUI {

class UIConditionalInitialTransform : public engine::Behaviour {
public:
    engine::Vec2 Resolution{16, 9};
    engine::Vec2 InitialAnchoredPosition;
    engine::Vec3 InitialScale{1, 1, 1};

    // The screen's width / height is within 0.1 of Resolution's.
    bool MeetsTheRequirements() const;
    // Take the object's current anchored position (scale) as the pose (a tool for designers).
    void CaptureAnchoredPosition();
    void CaptureScale();

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace QUI
