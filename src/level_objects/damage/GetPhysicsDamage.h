#pragma once
// An object that hurts itself on hard impacts (a box dropped from high up breaks).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody2D;
}
namespace Game::Gameplay::Characters {
class IKillable;
}

namespace Game::Gameplay::Common {

class GetPhysicsDamage : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Fails without an IKillable on the object.
    void OnEnable() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    engine::Ref<engine::Rigidbody2D> _rigidbody;
    int _amount = 99999;
    float _minVelocity = 2;
    engine::Ref<Characters::IKillable> _killable;
};

}  // namespace Game::Gameplay::Common
