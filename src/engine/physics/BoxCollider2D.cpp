/*
 * Keeps a box size, reports each change of it to the physics world, and leaves mapping and
 * checking to AddMappedBox, whose answer is returned unchanged.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Fields.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

WOODHEW_TYPE(BoxCollider2D, "Engine.Physics.BoxCollider2D") {}

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    v.Field("size", size_);
}

std::string BoxCollider2D::BuildShapes(const physics::Affine2& toBody, physics::ShapeList& out) const {
    return physics::AddMappedBox(out, toBody, offset(), size_);
}

}  // namespace engine
