#pragma once
// The gravity body that boxes, barrels and dynamite fall with: gravity, a capped fall speed and
// friction on top of the raycast motor, one Move per frame.

#include "engine/core/Math.h"
#include "hero/CharacterController2d.h"

namespace Game::Gameplay::Characters {

class BasicPhysicsBody : public CharacterController2d {
public:
    engine::Vec2 Velocity;

    engine::Vec2 LastVelocity() const { return _lastVelocity; }
    bool PhysicsEnabled() const { return _physicsEnabled; }
    void SetPhysicsEnabled(bool enabled) { _physicsEnabled = enabled; }
    void SetColliderActive(bool active);

    void Fields(engine::FieldVisitor& v) override;
    // Replaces the motor's drop-through countdown.
    void Update() override;

private:
    float _gravity = 50;
    float _maxFallSpeed = -20;
    engine::Vec2 _lastVelocity;
    bool _physicsEnabled = true;
};

}  // namespace Game::Gameplay::Characters
