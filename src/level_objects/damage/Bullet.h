#pragma once
// A projectile of cannons and enemy shooters: gone at its first trigger contact or after 5 s,
// hurting what it touched (not while the level editor is up).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "hero/characters/DamageSources.h"

namespace engine {
class Rigidbody2D;
}

namespace Game::Gameplay::Common {

class Bullet : public engine::Behaviour {
public:
    static constexpr float kLifetime = 5;

    engine::Rigidbody2D* Rigidbody() const { return _rigidbody.get(); }

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Ref<engine::Rigidbody2D> _rigidbody;
    Characters::DamageSources _damageSource = Characters::DamageSources::Bullet;
};

}  // namespace Game::Gameplay::Common
