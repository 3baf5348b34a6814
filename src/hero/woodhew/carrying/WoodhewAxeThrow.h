#pragma once
// The axe throw. For now the axe always stays in the hero's hand.

#include "engine/core/Behaviour.h"

namespace Game::Gameplay::Characters::Woodhew {

class WoodhewAxeThrow : public engine::Behaviour {
public:
    // The axe is in the hand (also what allows gliding).
    bool CanThrow() const;
    bool Throw();
};

}  // namespace Game::Gameplay::Characters::Woodhew
