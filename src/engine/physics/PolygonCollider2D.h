#pragma once
// A convex polygon through `points` (local space, moved by the offset), in either winding.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

    void Fields(FieldVisitor& v) override;

protected:
    std::string BuildShapes(const physics::Affine2& toBody, physics::ShapeList& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
