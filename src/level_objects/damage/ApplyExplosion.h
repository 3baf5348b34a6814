#pragma once
// A one-shot blast when the object starts: 10 damage to every damageable collider within the
// radius (an object with two colliders inside is hit twice), and an ExplosionWorldEvent.

#include "engine/core/Behaviour.h"

namespace Game::Gameplay::Common {

class ApplyExplosion : public engine::Behaviour {
public:
    static constexpr size_t kBufferSize = 24;
    static constexpr int kDamage = 10;

    void Explode();

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

private:
    float _radius = 5;
};

}  // namespace Game::Gameplay::Common
