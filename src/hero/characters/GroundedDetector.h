#pragma once
// Tells whether the object stands on ground: a small circle at its position, re-tested every
// 0.5 s while grounded, so Grounded outlasts leaving the ground by up to that long.

#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}

namespace Game::Gameplay::Characters {

class GroundedDetector : public engine::Behaviour {
public:
    static constexpr size_t kCollidersToIgnoreCapacity = 32;
    static constexpr float kJumpedTime = 0.2f;
    static constexpr float kGroundedHoldTime = 0.5f;

    GroundedDetector();

    // Colliders that never count as ground (the owner's own parts, a carried prop).
    std::vector<engine::Ref<engine::Collider2D>> CollidersToIgnore;

    bool Grounded() const { return _grounded; }
    bool TouchingGround() const { return _touchingGround; }
    float TouchingGroundTimer() const { return _touchingGroundTimer; }
    engine::LayerMask LayerMask() const { return _groundLayerMask; }

    void MarkJumped();
    // Everything on the ground mask inside the scan circle. The buffer is shared by all detectors
    // and valid until the next query.
    bool GetCollidersUnderFeet(int& count, std::span<engine::Collider2D* const>& buffer) const;

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

private:
    engine::LayerMask _groundLayerMask{~(1u << 31)};
    float _scanRadius = 0.05f;
    engine::Ref<engine::Rigidbody2D> _rigidbody;
    float _groundTimer = 0;
    float _jumpedTimer = 0;
    bool _grounded = false;
    bool _touchingGround = false;
    float _touchingGroundTimer = 0;

    int Overlap() const;
    bool CountsAsGround(const engine::Collider2D& collider) const;
    bool Ignored(const engine::Collider2D& collider) const;
};

}  // namespace Game::Gameplay::Characters
