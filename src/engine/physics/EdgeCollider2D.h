#pragma once
// An open chain of two-sided segments through `points`; it has no inside, so rays never start in it.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

    void Fields(FieldVisitor& v) override;

protected:
    std::string BuildShapes(const physics::Affine2& toBody, physics::ShapeList& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
