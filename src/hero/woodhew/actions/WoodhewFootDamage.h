#pragma once
// The stomp on enemies under a falling hero. For now it hits nothing.

#include "engine/core/Behaviour.h"

namespace Game::Gameplay::Characters::Woodhew {

class WoodhewFootDamage : public engine::Behaviour {
public:
    // True when an enemy took the stomp.
    bool Hit();
};

}  // namespace Game::Gameplay::Characters::Woodhew
