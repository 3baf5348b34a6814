#pragma once
// Where the pointing hand points on a selectable element, and at which angle, when the element's
// own centre and the hand's rest angle do not fit.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class ControllerHandTarget : public engine::Behaviour {
public:
    // The anchor point in world space: OverrideTarget (or this element) plus the offset, which is
    // given in the anchor's local space.
    engine::Vec3 HandTargetPosition() const;
    bool OverrideRotation() const { return _overrideRotation; }
    engine::Vec3 OverrideRotationValue() const { return _overrideRotationValue; }
    float GizmoScale() const { return _gizmoScale; }

    void Fields(engine::FieldVisitor& v) override;

private:
    bool _positionOffset = false;
    engine::Vec3 _positionOffsetValue;
    engine::Ref<engine::Transform> _overrideTarget;
    bool _overrideRotation = false;
    engine::Vec3 _overrideRotationValue;
    float _gizmoScale = 1;  // the editor's marker only
};
