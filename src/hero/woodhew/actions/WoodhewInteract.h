#pragma once
// Levers, chests, cages and the like around the hero. For now there is nothing to use.

#include "engine/core/Behaviour.h"

namespace Game::Gameplay::Characters::Woodhew {

class WoodhewInteract : public engine::Behaviour {
public:
    bool CanInteract() const;
    bool Interact();
};

}  // namespace Game::Gameplay::Characters::Woodhew
