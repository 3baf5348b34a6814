/*
 * Update turns the stored axis into velocity and facing, then tests for ground unless the body is
 * rising. Ground contact resets the jump counter and refills a short grace timer; Jump uses these
 * up, and SlowFall acts once no jump is left. Update clears the slow-fall flag, so SlowFall must
 * be called again after each Update to keep it set.
 */
#include "hero/characters/PlatformerCharacterController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Game::Gameplay::Characters {

WOODHEW_TYPE(PlatformerCharacterController, "Game.Gameplay.Characters.PlatformerCharacterController") {}

namespace {
engine::Physics2D::ColliderBuffer& SharedBuffer() {
    static engine::Physics2D::ColliderBuffer buffer{};
    return buffer;
}
}  // namespace

void PlatformerCharacterController::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_rigidbody", _rigidbody);
    v.Field("_capsuleCollider", _capsuleCollider);
    v.Field("_groundCheckPosition", _groundCheckPosition);
    v.Field("_movementSpeed", _movementSpeed);
    v.Field("_jumpHeight", _jumpHeight);
    v.Field("_maxJumps", _maxJumps);
    v.Field("_slowFallMaxVelocity", _slowFallMaxVelocity);
    v.Field("_groundLayerMask", _groundLayerMask);
}

engine::Vec2 PlatformerCharacterController::Velocity() const {
    auto* body = _rigidbody.get();
    return body ? body->velocity() : engine::Vec2{};
}

void PlatformerCharacterController::SetBodyVelocity(engine::Vec2 velocity) {
    if (auto* body = _rigidbody.get()) body->SetVelocity(velocity);
}

// With _maxJumps at 2, a ground jump takes the counter to 1, a mid-air jump takes it to 2, and the
// next is refused. Walking off a ledge leaves it at 0, so a jump is possible until the grace timer
// ends.
bool PlatformerCharacterController::CanJump() const { return _grounded || _groundTimer > 0 || MidAirJumpLeft(); }

void PlatformerCharacterController::Update() {
    _lastVelocity = Velocity();
    // The x velocity is overwritten every update, so a sideways push from elsewhere does not last;
    // y passes through unchanged.
    SetBodyVelocity({_movementSpeed * _horizontalAxis, _lastVelocity.y});
    _groundTimer -= engine::Time::DeltaTime();
    _isFallingSlow = false;
    if (_horizontalAxis != 0) {
        _facingRight = _horizontalAxis > 0;
        engine::Vec3 scale = transform().localScale();
        // Flipping the sign of the absolute value keeps the object's size: 1.5 becomes -1.5 when
        // facing left.
        scale.x = std::abs(scale.x) * (_facingRight ? 1.0f : -1.0f);
        transform().SetLocalScale(scale);
    }
    // Testing while rising could find the floor just left and reset the jump counter.
    if (Velocity().y > std::numeric_limits<float>::denorm_min()) return;  // rising
    CheckGround();
}

void PlatformerCharacterController::CheckGround() {
    const bool wasGrounded = _grounded;
    _grounded = false;
    auto* point = _groundCheckPosition.get();
    if (!point) return;
    engine::QueryFilter filter;
    filter.layerMask = _groundLayerMask;
    auto& buffer = SharedBuffer();
    const int count = engine::Physics2D::OverlapCircle(point->position().xy(), kGroundCheckRadius, buffer, filter);
    const engine::Collider2D* own = _capsuleCollider.get();
    for (int i = 0; i < count; ++i) {
        const auto* collider = buffer[static_cast<size_t>(i)];
        // The character's own capsule can overlap the check point and would otherwise count as
        // ground.
        if (collider == own || collider->isTrigger()) continue;
        _grounded = true;
        _jumpsCounter = 0;
        _groundTimer = kGroundTime;
        // Raised after the counter and timer are reset, so a handler may call Jump straight away.
        if (!wasGrounded) OnLanded.Invoke();
        return;
    }
}

void PlatformerCharacterController::Jump() {
    if (!CanJump()) return;
    auto* body = _rigidbody.get();
    if (body) {
        engine::Vec2 v = body->velocity();
        // A fall is cancelled first, or part of the impulse would be spent on stopping it.
        if (v.y < 0) body->SetVelocity({v.x, 0});
        const float impulse = std::sqrt(2 * _jumpHeight * std::abs(engine::Physics2D::gravity().y));
        body->AddForce({0, impulse}, engine::ForceMode2D::Impulse);
    }
    _grounded = false;
    // If the grace timer kept running, CanJump would stay true for up to 0.1 s whatever the
    // counter says.
    _groundTimer = 0;
    const int before = _jumpsCounter++;
    OnJumped.Invoke(before);
}

void PlatformerCharacterController::SlowFall() {
    if (_grounded || _groundTimer > 0 || MidAirJumpLeft()) return;
    engine::Vec2 v = Velocity();
    // With a limit of 2, a fall at -6 becomes -2, while -1 and upward speeds are unchanged.
    v.y = std::max(v.y, -_slowFallMaxVelocity);
    SetBodyVelocity(v);
    _isFallingSlow = v.y < 0;
}

}  // namespace Game::Gameplay::Characters
