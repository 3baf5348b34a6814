#pragma once
// A circle of `radius` around the collider's offset. A non-uniform scale takes the larger axis.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    void Fields(FieldVisitor& v) override;

protected:
    std::string BuildShapes(const physics::Affine2& toBody, physics::ShapeList& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
