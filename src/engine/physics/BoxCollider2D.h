#pragma once
// A box of `size` centred at the collider's offset, in the object's local space.

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

    void Fields(FieldVisitor& v) override;

protected:
    std::string BuildShapes(const physics::Affine2& toBody, physics::ShapeList& out) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace engine
