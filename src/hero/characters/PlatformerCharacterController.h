/*
 * Callers set an axis and call Jump or SlowFall. The axis is stored and takes effect at the next
 * Update, while the other two act on the body at once. The getters for grounded, facing and slow
 * fall return what the latest Update or call left behind.
 */
#pragma once
// A generic rigid-body platformer controller: run, multi-jump, slow fall, ground check by a small
// circle at a designer-placed point.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class CapsuleCollider2D;
class Rigidbody2D;
class Transform;
}

namespace Game::Gameplay::Characters {

class PlatformerCharacterController : public engine::Behaviour {
public:
    static constexpr float kGroundCheckRadius = 0.05f;
    // Seconds after the last ground contact during which a jump is still accepted.
    static constexpr float kGroundTime = 0.1f;

    // The number of jumps made before this one.
    engine::Event<int> OnJumped;
    // Raised when ground is found after a check or jump had cleared the grounded state, so the
    // first contact after creation counts too.
    engine::Event<> OnLanded;

    bool FacingRight() const { return _facingRight; }
    bool Grounded() const { return _grounded; }
    bool IsFallingSlow() const { return _isFallingSlow; }
    float HorizontalAxis() const { return _horizontalAxis; }
    // The velocity read at the start of the latest Update, before the axis replaced its x part.
    engine::Vec2 LastVelocity() const { return _lastVelocity; }
    engine::Vec2 Velocity() const;
    engine::Rigidbody2D* Rigidbody() const { return _rigidbody.get(); }
    bool CanJump() const;

    // Control.
    void MoveHorizontal(float axis) { _horizontalAxis = axis; }
    void StopMovement() { _horizontalAxis = 0; }
    void Jump();
    void SlowFall();

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

private:
    engine::Ref<engine::Rigidbody2D> _rigidbody;
    // Used to leave the character itself out of the ground check.
    engine::Ref<engine::CapsuleCollider2D> _capsuleCollider;
    engine::Ref<engine::Transform> _groundCheckPosition;
    float _movementSpeed = 5;
    float _jumpHeight = 2.5f;
    int _maxJumps = 2;
    float _slowFallMaxVelocity = 2;
    // Every layer except 31.
    engine::LayerMask _groundLayerMask{~(1u << 31)};
    int _jumpsCounter = 0;
    float _groundTimer = 0;
    bool _facingRight = true;
    bool _grounded = false;
    bool _isFallingSlow = false;
    float _horizontalAxis = 0;
    engine::Vec2 _lastVelocity;

    // Needs one jump already made: with a maximum of 2 it is true just at a counter of 1.
    bool MidAirJumpLeft() const { return _jumpsCounter > 0 && _jumpsCounter < _maxJumps; }
    void SetBodyVelocity(engine::Vec2 velocity);
    void CheckGround();
};

}  // namespace Game::Gameplay::Characters
