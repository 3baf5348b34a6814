/*
 * Turns the point list into a convex shape in the body's frame; SetPoints only flags the change,
 * and the world calls BuildShapes later.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/Fields.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

WOODHEW_TYPE(PolygonCollider2D, "Engine.Physics.PolygonCollider2D") {}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    v.Field("points", points_);
}

std::string PolygonCollider2D::BuildShapes(const physics::Affine2& toBody, physics::ShapeList& out) const {
    std::vector<Vec2> mapped;
    mapped.reserve(points_.size());
    // The offset is added in local space, so it scales and turns with the collider.
    for (Vec2 p : points_) mapped.push_back(toBody.Apply(p + offset()));
    if (mapped.size() < 3) return "a polygon needs at least 3 points";
    return physics::AddConvexPolygonAnySize(out, mapped);
}

}  // namespace engine
