/*
 * Holds the settings shared by colliders and passes their changes and lifecycle events to the
 * PhysicsWorld singleton, which fills in the fixtures and body pointers read here. The setters in
 * this code store a value and report it without building anything. Queries about shapes or the
 * attached body call Sync first so that they see pending changes, while IsTouching reads what the
 * two trackers last recorded.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

WOODHEW_TYPE(Collider2D, "Engine.Physics.Collider2D") {}

physics::PairKey physics::KeyOf(const Collider2D& a, const Collider2D& b) {
    uint64_t x = a.InstanceId(), y = b.InstanceId();
    // Sorting the ids gives one key for both argument orders: ids 7 and 3 become {3, 7} either
    // way.
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

Collider2D::~Collider2D() {
    // Normally gone already through OnDisable; this covers a collider freed without callbacks.
    if (registered_) physics::PhysicsWorld::Get().RemoveCollider(*this, false);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    ShapeChanged();
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    ShapeChanged();
}

void Collider2D::ShapeChanged() { physics::PhysicsWorld::Get().ColliderChanged(*this); }

Rigidbody2D* Collider2D::attachedRigidbody() const {
    physics::PhysicsWorld::Get().Sync();
    return attached_;
}

Bounds Collider2D::bounds() const {
    physics::PhysicsWorld::Get().Sync();
    // The simulation has no depth, so z comes from the transform and both corners of the box share
    // it.
    float z = transform().position().z;
    if (fixtures_.empty() || !body_ || !body_->IsEnabled())
        return Bounds{transform().position(), {}};
    b2AABB box;
    physics::FixturesAABB(fixtures_, box);
    return Bounds::FromMinMax({box.lowerBound.x, box.lowerBound.y, z}, {box.upperBound.x, box.upperBound.y, z});
}

bool Collider2D::HasShapes() const {
    physics::PhysicsWorld::Get().Sync();
    return !fixtures_.empty() && body_ && body_->IsEnabled();
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (!HasShapes()) return false;
    // One fixture containing the point is enough. HasShapes has already synced, so the list is
    // current.
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(physics::ToB2(point))) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    auto& w = physics::PhysicsWorld::Get();
    return w.triggers().Touching(*this, other) || w.contacts().Touching(*this, other);
}

void Collider2D::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("isTrigger", isTrigger_);
    v.Field("offset", offset_);
    v.Field("usedByEffector", usedByEffector_);
    v.Field("friction", friction_);
    v.Field("bounciness", bounciness_);
    v.Field("touchContacts", touchContacts_);
}

void Collider2D::OnEnable() { physics::PhysicsWorld::Get().AddCollider(*this); }
void Collider2D::OnDisable() { physics::PhysicsWorld::Get().RemoveCollider(*this); }
void Collider2D::OnDestroy() {
    physics::PhysicsWorld::Get().RemoveCollider(*this);
    physics::PhysicsWorld::Get().ColliderDestroyed(*this);
}

}  // namespace engine
