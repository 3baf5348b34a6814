#pragma once
// The hero's punch combo. For now it never punches: Attack is refused and no punch clip plays.

#include "engine/core/Behaviour.h"

namespace Game::Gameplay::Characters::Woodhew {

class WoodhewAttack : public engine::Behaviour {
public:
    // Tries a punch; false when refused.
    bool Attack();
    // A punch clip is playing (the controller stands still meanwhile).
    bool IsAttacking() const;
};

}  // namespace Game::Gameplay::Characters::Woodhew
