/*
 * Each update ages the timers, then runs a circle query and derives two states: touching, which is
 * this frame's result, and grounded, which is held for a time after a successful test. MarkJumped
 * clears both and blocks the test for a short while. All instances write into one static buffer,
 * so a result must be used before any detector queries again.
 */
#include "hero/characters/GroundedDetector.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Game::Gameplay::Characters {

WOODHEW_TYPE(GroundedDetector, "Game.Gameplay.Characters.GroundedDetector") {}

namespace {
// One buffer for every detector: queries run one at a time on the main thread.
engine::Physics2D::ColliderBuffer& SharedBuffer() {
    static engine::Physics2D::ColliderBuffer buffer{};
    return buffer;
}
}  // namespace

GroundedDetector::GroundedDetector() { CollidersToIgnore.reserve(kCollidersToIgnoreCapacity); }

void GroundedDetector::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_groundLayerMask", _groundLayerMask);
    v.Field("_scanRadius", _scanRadius);
    v.Field("_rigidbody", _rigidbody);
}

void GroundedDetector::MarkJumped() {
    // Without this 0.2 s lockout, a scan circle still overlapping the floor just after take-off
    // would ground the body again at once.
    _jumpedTimer = kJumpedTime;
    _grounded = false;
    _touchingGround = false;
}

int GroundedDetector::Overlap() const {
    engine::QueryFilter filter;
    filter.layerMask = _groundLayerMask;
    return engine::Physics2D::OverlapCircle(transform().position().xy(), _scanRadius, SharedBuffer(), filter);
}

bool GroundedDetector::GetCollidersUnderFeet(int& count, std::span<engine::Collider2D* const>& buffer) const {
    // The result is unfiltered: triggers, the object's own colliders and those in
    // CollidersToIgnore are included, because CountsAsGround is not applied.
    count = Overlap();
    buffer = count > 0 ? std::span<engine::Collider2D* const>(SharedBuffer().data(), static_cast<size_t>(count))
                       : std::span<engine::Collider2D* const>();
    return count > 0;
}

bool GroundedDetector::Ignored(const engine::Collider2D& collider) const {
    return std::any_of(CollidersToIgnore.begin(), CollidersToIgnore.end(),
                       [&](const auto& ref) { return ref.get() == &collider; });
}

bool GroundedDetector::CountsAsGround(const engine::Collider2D& collider) const {
    // The transform comparison excludes colliders on this very object; one on a child has another
    // transform and must be listed in CollidersToIgnore.
    if (&collider.transform() == &transform() || collider.isTrigger() || Ignored(collider)) return false;
    // A one-way platform is no ground while the body passes up through it.
    auto* body = _rigidbody.get();
    return !(collider.usedByEffector() && body && body->velocity().y > 0);
}

void GroundedDetector::Update() {
    const float dt = engine::Time::DeltaTime();
    _groundTimer -= dt;
    _jumpedTimer -= dt;
    // Uses the touching flag from the previous update, so the timer is 0 on the first touching
    // frame and starts to grow on the next.
    _touchingGroundTimer = _touchingGround ? _touchingGroundTimer + dt : 0;

    if (_jumpedTimer > 0) {
        _grounded = false;
        _touchingGround = false;
        return;
    }

    _touchingGround = false;
    const int count = Overlap();
    for (int i = 0; i < count; ++i) {
        if (CountsAsGround(*SharedBuffer()[static_cast<size_t>(i)])) {
            _touchingGround = true;
            break;
        }
    }

    // Landing at 0 s and walking off at 0.1 s leaves grounded true until 0.5 s. The _grounded test
    // lets a landing after a jump count at once, even if the hold from before the jump is still
    // running.
    if (_groundTimer > 0 && _grounded) return;
    _grounded = _touchingGround;
    if (_grounded) _groundTimer = kGroundedHoldTime;
}

}  // namespace Game::Gameplay::Characters
