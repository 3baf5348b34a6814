/*
 * Works out the world point the hand aims at for one element, and exposes the element's settings
 * to the field visitor.
 */
#include "screens/navigation/ControllerHandTarget.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

WOODHEW_TYPE(ControllerHandTarget, "ControllerHandTarget") {}

void ControllerHandTarget::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("PositionOffset", _positionOffset);
    v.Field("PositionOffsetValue", _positionOffsetValue);
    v.Field("OverrideTarget", _overrideTarget);
    v.Field("OverrideRotation", _overrideRotation);
    v.Field("OverrideRotationValue", _overrideRotationValue);
    v.Field("GizmoScale", _gizmoScale);
}

engine::Vec3 ControllerHandTarget::HandTargetPosition() const {
    const engine::Transform* anchor = _overrideTarget.get();
    if (!anchor) anchor = &transform();
    // The offset turns and scales with the anchor: at world scale 2 without rotation, (0, 10, 0)
    // lands 20 units above it.
    return _positionOffset ? anchor->TransformPoint(_positionOffsetValue) : anchor->position();
}
