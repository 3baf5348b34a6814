#pragma once
// A simulated body. Its colliders are those on its object and children that have no nearer body.
// Dynamic bodies fall and are pushed; kinematic ones move only by their velocity; static ones stay.
// The body follows its transform when the transform is moved, and writes its pose back after each
// step. Bad numbers (NaN, infinite) are refused with a warning naming the object.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class Collider2D;
namespace physics {
class PhysicsWorld;
}

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

// Bit set of frozen axes.
struct RigidbodyConstraints2D {
    static constexpr int32_t None = 0;
    static constexpr int32_t FreezePositionX = 1;
    static constexpr int32_t FreezePositionY = 2;
    static constexpr int32_t FreezeRotation = 4;
    static constexpr int32_t FreezePosition = FreezePositionX | FreezePositionY;
    static constexpr int32_t FreezeAll = FreezePosition | FreezeRotation;
};

class Rigidbody2D : public Behaviour {
public:
    ~Rigidbody2D() override;

    // Settings.
    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    int32_t constraints() const { return constraints_; }
    void SetConstraints(int32_t constraints);
    bool freezeRotation() const { return (constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0; }
    void SetFreezeRotation(bool freeze);
    // A body that is not simulated takes no part in the world: no contacts, triggers or queries.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

    // Motion.
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to the point during the next step (sweeping through what is between).
    void MovePosition(Vec2 position);
    Vec2 position() const;
    float rotation() const;  // degrees

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics::PhysicsWorld;
    void Changed();

    // Settings.
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    int32_t constraints_ = RigidbodyConstraints2D::None;
    bool simulated_ = true;

    // Motion kept while there is no body yet.
    Vec2 velocity_;
    float angularVelocity_ = 0;  // degrees per second

    // World state, owned by the physics world.
    bool registered_ = false;
    bool pending_ = false;
    bool badPose_ = false;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    bool hasMoveTarget_ = false;
    Vec2 moveTarget_;
    Vec2 savedVelocity_;
    Vec2 frozenPosition_;
    int32_t index_ = -1;
};

}  // namespace engine
