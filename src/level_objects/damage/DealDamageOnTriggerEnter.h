#pragma once
// Hits whatever enters it (or only heroes) once per entry.

#include "engine/core/Behaviour.h"
#include "hero/characters/DamageSources.h"

namespace Game::Gameplay::Common {

class DealDamageOnTriggerEnter : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    Characters::DamageSources _damageSource = Characters::DamageSources::World;
    bool _playerOnly = false;
    int _amount = 1;
};

}  // namespace Game::Gameplay::Common
