#pragma once
// The hero's axe blow. For now there is never a tree to chop and no blow plays.

#include "engine/core/Behaviour.h"

namespace Game::Gameplay::Characters::Woodhew {

class WoodhewChop : public engine::Behaviour {
public:
    bool Chop();
    // The chop clip is playing (no clip, or completed, or completed early, is not).
    bool IsChopping() const;
    bool WillHitAnyTree() const;
};

}  // namespace Game::Gameplay::Characters::Woodhew
