#pragma once
// A thrown object that hurts what it hits while fast enough: the speed is the one recorded at the
// end of the previous frame, before the impact.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "hero/characters/DamageSources.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}

namespace Game::Gameplay::Common {

class DealDamageOnCertainSpeed : public engine::Behaviour {
public:
    // The last recorded speed reaches the minimum.
    bool DealDamage() const;

    void Fields(engine::FieldVisitor& v) override;
    void LateUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void Hit(engine::GameObject& other, Characters::DamageSources source);

    Characters::DamageSources _damageSource = Characters::DamageSources::ThrownObject;
    engine::Ref<engine::Rigidbody2D> _rigidbody;
    float _minVelocity = 5;
    engine::Vec2 _lastVelocity;
};

}  // namespace Game::Gameplay::Common
