#pragma once
// The base of every 2D collider. A collider belongs to the nearest enabled Rigidbody2D on its object
// or a parent; without one it sits on a static body of the engine's own (shared by all colliders
// that never moved; one of its own once its transform moves).
// Shapes are built from the collider's settings and its transform (scale, and a negative scale
// mirrors them); any change takes effect before the next query or step. A collider whose numbers are
// not usable (NaN, infinite, zero or negative size) has no shapes and is named in a warning.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

namespace physics {
class PhysicsWorld;
class TriggerTracker;
class ContactTracker;
struct ShapeList;
struct Affine2;
}  // namespace physics

namespace physics {
// Two colliders by instance id, the older first.
struct PairKey {
    uint64_t first, second;
};
PairKey KeyOf(const Collider2D& a, const Collider2D& b);
}  // namespace physics

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    // Settings.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    // Marks the colliders of one-way floors and other effectors; queries report it, nothing else.
    bool usedByEffector() const { return usedByEffector_; }
    void SetUsedByEffector(bool used) { usedByEffector_ = used; }
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    // Collision callbacks for the static and kinematic colliders this one touches, which the
    // simulation never reports for a collider moved by its transform (the raycast motor's box).
    bool touchContacts() const { return touchContacts_; }
    void SetTouchContacts(bool on) { touchContacts_ = on; }

    // World state (brought up to date with the transforms first).
    Rigidbody2D* attachedRigidbody() const;
    // The world bounds of the shapes; a zero box at the transform when there are none.
    Bounds bounds() const;
    // True when the collider has shapes in the world (enabled, active, usable numbers).
    bool HasShapes() const;
    bool OverlapPoint(Vec2 point) const;
    // True while the two touch (a contact) or overlap (a trigger pair), as of the last step.
    bool IsTouching(const Collider2D& other) const;

    void Fields(FieldVisitor& v) override;
    void OnAfterDeserialize() override { ShapeChanged(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider2D() = default;
    // Appends the shapes, mapped by toBody (collider-local space to the body's frame); returns why
    // it cannot ("" when it can).
    virtual std::string BuildShapes(const physics::Affine2& toBody, physics::ShapeList& out) const = 0;
    // Derived setters call this so the new shape is used from the next query on.
    void ShapeChanged();

private:
    friend class physics::PhysicsWorld;
    friend class physics::TriggerTracker;
    friend class physics::ContactTracker;

    // Settings.
    bool isTrigger_ = false;
    Vec2 offset_;
    bool usedByEffector_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    bool touchContacts_ = false;

    // World state, owned by the physics world.
    bool registered_ = false;
    bool pending_ = false;      // waiting for the next sync to (re)build
    bool shapeDirty_ = true;    // settings changed since the last build
    bool skipped_ = false;      // the last build found unusable numbers
    bool badPose_ = false;      // its own body's pose is not finite
    bool hasIgnores_ = false;   // named in a pair-ignore rule
    bool changed_ = false;      // in the world's list of colliders the trigger pass looks at again
    b2Body* body_ = nullptr;
    bool ownBody_ = false;      // body_ is the collider's own static body (else the shared one or a Rigidbody2D's)
    Rigidbody2D* attached_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    float lastToBody_[6] = {};  // the mapping the fixtures were built with
    int32_t index_ = -1;        // slot in the world's list
};

}  // namespace engine
