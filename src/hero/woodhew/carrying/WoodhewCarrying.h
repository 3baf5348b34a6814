#pragma once
// Props carried over the hero's head. For now nothing is ever carried or picked up.

#include "engine/core/Behaviour.h"

namespace Game::Gameplay::Characters::Woodhew {

class WoodhewCarrying : public engine::Behaviour {
public:
    bool IsCarrying() const;
    bool TryToPickAnyObject();
    // The button tip asks whether the action button would pick something up.
    bool CanPickAnyObject() const;
    bool Throw();
    bool PutDown();
};

}  // namespace Game::Gameplay::Characters::Woodhew
