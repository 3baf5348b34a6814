#pragma once
// The stomp: enemies inside the foot circle are offered the hit in overlap order until one takes it.

#include "engine/core/Behaviour.h"

namespace Game::Gameplay::Characters::Woodhew {

class WoodhewFootDamage : public engine::Behaviour {
public:
    // True when an enemy took the stomp.
    bool Hit();

    void Fields(engine::FieldVisitor& v) override;

private:
    float _radius = 0.5f;
    int _damage = 1;
};

}  // namespace Game::Gameplay::Characters::Woodhew
