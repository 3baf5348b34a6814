#pragma once
// The rigid-body motor base of the enemies and the state-machine hero. Subclasses override the
// frame steps (Update, FixedUpdate, LateUpdate), which are empty here.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody2D;
}

namespace Game::Gameplay::Characters {

class CharacterMotor : public engine::Behaviour {
public:
    engine::Rigidbody2D* Rigidbody() const { return _rigidbody.get(); }

    // Movement: the rigid body's velocity.
    virtual engine::Vec2 Velocity() const;
    virtual void SetVelocity(engine::Vec2 velocity);
    // Upward speed for _jumpHeight under the world's gravity; a fall is stopped first.
    virtual bool Jump();
    // Horizontal velocity = axis x speed; a non-zero axis also turns the object.
    virtual void Move(float axis, float speed);

    // Facing: x scale -1 for a negative direction, else 1.
    void SetFacingDirection(float direction);
    float GetFacingDirection() const;

    void Fields(engine::FieldVisitor& v) override;

protected:
    float JumpHeight() const { return _jumpHeight; }

private:
    engine::Ref<engine::Rigidbody2D> _rigidbody;
    float _jumpHeight = 2;
};

}  // namespace Game::Gameplay::Characters
