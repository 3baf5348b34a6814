/*
 * Turns a size and a direction into shapes in the body's frame: a four-cornered polygon with a
 * circle at each end, or a single circle when hardly any straight part is left. The setters only
 * store and report a change; BuildShapes does the geometry when called and returns the reason for
 * a failure as text.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

WOODHEW_TYPE(CapsuleCollider2D, "Engine.Physics.CapsuleCollider2D") {}
WOODHEW_ENUM(CapsuleDirection2D, "Engine.Physics.CapsuleDirection2D", {{"Vertical", 0}, {"Horizontal", 1}});

void CapsuleCollider2D::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    v.Field("size", size_);
    v.Field("direction", direction_);
}

std::string CapsuleCollider2D::BuildShapes(const physics::Affine2& toBody, physics::ShapeList& out) const {
    if (!math::IsFinite(size_) || !math::IsFinite(offset())) return "the size or offset is not a finite number";
    if (!(size_.x > 0 && size_.y > 0)) return "the size is zero or negative";
    // Work in the scaled frame of the collider: axes u, v of unit length.
    float sx = toBody.ScaleX(), sy = toBody.ScaleY();
    // The negated test also rejects a NaN scale, and it has to come before the divisions by sx and
    // sy.
    if (!(sx > 0 && sy > 0)) return "the scale is zero";
    Vec2 u = toBody.ApplyVector({1, 0}) / sx, v = toBody.ApplyVector({0, 1}) / sy;
    Vec2 center = toBody.Apply(offset());
    Vec2 scaled{size_.x * sx, size_.y * sy};
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    float radius = (vertical ? scaled.x : scaled.y) * 0.5f;
    // Half the length of the straight part. A vertical 0.5 by 1 capsule at scale 1 has radius 0.25
    // and half 0.25; one wider than it is long would go negative and is clamped to 0.
    float half = std::max((vertical ? scaled.y : scaled.x) * 0.5f - radius, 0.0f);
    Vec2 along = vertical ? v : u, across = vertical ? u : v;
    if (half < physics::kMinExtent) return physics::AddCircle(out, center, radius);
    Vec2 box[4] = {center - along * half - across * radius, center - along * half + across * radius,
                   center + along * half + across * radius, center + along * half - across * radius};
    if (auto why = physics::AddConvexPolygon(out, box); !why.empty()) return why;
    if (auto why = physics::AddCircle(out, center - along * half, radius); !why.empty()) return why;
    return physics::AddCircle(out, center + along * half, radius);
}

}  // namespace engine
