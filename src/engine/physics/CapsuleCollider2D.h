#pragma once
// A capsule fitting a box of `size`: rounded at the top and bottom (Vertical) or at the sides
// (Horizontal). Made of a box and two circles; a capsule as wide as it is long is a circle.

#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

class CapsuleCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

    void Fields(FieldVisitor& v) override;

protected:
    std::string BuildShapes(const physics::Affine2& toBody, physics::ShapeList& out) const override;

private:
    Vec2 size_{0.5f, 1};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
