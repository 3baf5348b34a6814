/*
 * Builds one circle at the mapped offset, with the radius multiplied by the larger axis scale:
 * radius 0.5 under a scale of 2 by 3 becomes 1.5. SetRadius reports the change to the physics
 * world.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

WOODHEW_TYPE(CircleCollider2D, "Engine.Physics.CircleCollider2D") {}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    v.Field("radius", radius_);
}

std::string CircleCollider2D::BuildShapes(const physics::Affine2& toBody, physics::ShapeList& out) const {
    float scale = std::max(toBody.ScaleX(), toBody.ScaleY());
    return physics::AddCircle(out, toBody.Apply(offset()), radius_ * scale);
}

}  // namespace engine
