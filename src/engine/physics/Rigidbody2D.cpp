/*
 * Holds a body's settings and forwards changes to the physics world, which owns the Box2D body.
 * body_ is null until a sync creates it, so setters store the value first and pass it on only if a
 * body exists; creation reads the stored fields. Velocities are read from the live body and fall
 * back to the stored copy. Angles are degrees here and radians in Box2D. Non-finite input is
 * refused with a warning and leaves the old value in place.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

WOODHEW_TYPE(Rigidbody2D, "Engine.Physics.Rigidbody2D") {}
WOODHEW_ENUM(RigidbodyType2D, "Engine.Physics.RigidbodyType2D", {{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}});
WOODHEW_ENUM(ForceMode2D, "Engine.Physics.ForceMode2D", {{"Force", 0}, {"Impulse", 1}});

namespace {

bool Refuse(const Rigidbody2D& rb, const char* what) {
    Log::Warning(std::string("Physics: ") + what + " of Rigidbody2D on '" + rb.gameObject().name() +
                 "' is not a finite number; ignored");
    return false;
}

}  // namespace

// The flag is cleared when the world goes first at exit, so the world is not touched then.
Rigidbody2D::~Rigidbody2D() {
    if (registered_) physics::PhysicsWorld::Get().RemoveBody(*this);
}

void Rigidbody2D::Changed() { physics::PhysicsWorld::Get().BodyChanged(*this); }

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    Changed();
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!std::isfinite(scale)) return (void)Refuse(*this, "the gravity scale");
    gravityScale_ = scale;
    Changed();
}

void Rigidbody2D::SetMass(float mass) {
    // Zero is refused as well, since AddForce divides by the mass.
    if (!std::isfinite(mass) || mass <= 0) {
        Log::Warning("Physics: the mass of Rigidbody2D on '" + gameObject().name() + "' must be a positive number; ignored");
        return;
    }
    mass_ = mass;
    Changed();
}

void Rigidbody2D::SetDrag(float drag) {
    if (!std::isfinite(drag)) return (void)Refuse(*this, "the drag");
    drag_ = drag;
    Changed();
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (!std::isfinite(drag)) return (void)Refuse(*this, "the angular drag");
    angularDrag_ = drag;
    Changed();
}

void Rigidbody2D::SetConstraints(int32_t constraints) {
    // Bits outside the known constraints are dropped.
    constraints_ = constraints & RigidbodyConstraints2D::FreezeAll;
    Changed();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    SetConstraints(freeze ? constraints_ | RigidbodyConstraints2D::FreezeRotation
                          : constraints_ & ~RigidbodyConstraints2D::FreezeRotation);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == simulated_) return;
    // Stored before the call, because a body not yet created, or one with a bad pose, takes
    // simulated_ from here later.
    simulated_ = simulated;
    physics::PhysicsWorld::Get().SetSimulated(*this, simulated);
}

Vec2 Rigidbody2D::velocity() const { return body_ ? physics::FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!math::IsFinite(v)) return (void)Refuse(*this, "the velocity");
    velocity_ = v;
    if (body_) {
        body_->SetLinearVelocity(physics::ToB2(v));
        // Setting zero on a sleeping body lets it sleep on.
        if (v.SqrLength() > 0) body_->SetAwake(true);
    }
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return (void)Refuse(*this, "the angular velocity");
    angularVelocity_ = degreesPerSecond;
    if (body_) {
        body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
        if (degreesPerSecond != 0) body_->SetAwake(true);
    }
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!math::IsFinite(force)) return (void)Refuse(*this, "the force");
    // Creates a body still waiting in the queue, so a force given right after enabling reaches it.
    physics::PhysicsWorld::Get().Sync();
    if (!body_) {
        // Without a body an impulse goes into the stored velocity: 6 on mass 2 adds 3. A
        // continuous force has no step to act over and is dropped.
        if (mode == ForceMode2D::Impulse && bodyType_ == RigidbodyType2D::Dynamic) velocity_ += force / mass_;
        return;
    }
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(physics::ToB2(force), true);
    else body_->ApplyForceToCenter(physics::ToB2(force), true);
}

void Rigidbody2D::MovePosition(Vec2 position) {
    if (!math::IsFinite(position)) return (void)Refuse(*this, "the target position");
    // Only recorded here; the next step carries it out, and a second call before then replaces the
    // target.
    hasMoveTarget_ = true;
    moveTarget_ = position;
}

Vec2 Rigidbody2D::position() const {
    // Takes in transform changes made since the last step, so the answer matches the transform.
    physics::PhysicsWorld::Get().Sync();
    return body_ ? physics::FromB2(body_->GetPosition()) : Vec2(transform().position());
}

float Rigidbody2D::rotation() const {
    physics::PhysicsWorld::Get().Sync();
    return body_ ? body_->GetAngle() * kRad2Deg : transform().eulerAngles().z;
}

void Rigidbody2D::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("bodyType", bodyType_);
    v.Field("gravityScale", gravityScale_);
    v.Field("mass", mass_);
    v.Field("drag", drag_);
    v.Field("angularDrag", angularDrag_);
    v.Field("constraints", constraints_);
    v.Field("simulated", simulated_);
}

void Rigidbody2D::OnEnable() { physics::PhysicsWorld::Get().AddBody(*this); }
// The world saves the current velocities on removal, so enabling again resumes with them.
void Rigidbody2D::OnDisable() { physics::PhysicsWorld::Get().RemoveBody(*this); }

}  // namespace engine
