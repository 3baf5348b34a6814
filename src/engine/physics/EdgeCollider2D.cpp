/*
 * Turns a chain of points into Box2D edges in body space, where each neighbouring pair shares a
 * point, so 4 points give 3 segments.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/core/Fields.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

WOODHEW_TYPE(EdgeCollider2D, "Engine.Physics.EdgeCollider2D") {}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    v.Field("points", points_);
}

std::string EdgeCollider2D::BuildShapes(const physics::Affine2& toBody, physics::ShapeList& out) const {
    if (points_.size() < 2) return "an edge needs at least 2 points";
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        // The offset is added before toBody, so it is transformed together with the point. The
        // first failing segment ends the build with its reason.
        auto why = physics::AddEdge(out, toBody.Apply(points_[i] + offset()), toBody.Apply(points_[i + 1] + offset()));
        if (!why.empty()) return why;
    }
    if (out.edges.empty()) return "all points of the edge coincide";
    return {};
}

}  // namespace engine
