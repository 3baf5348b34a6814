#include "hero/woodhew/actions/WoodhewInteract.h"

#include "engine/core/TypeRegistry.h"

namespace Game::Gameplay::Characters::Woodhew {

WOODHEW_TYPE(WoodhewInteract, "Game.Gameplay.Characters.Woodhew.WoodhewInteract") {}

bool WoodhewInteract::CanInteract() const { return false; }

bool WoodhewInteract::Interact() { return false; }

}  // namespace Game::Gameplay::Characters::Woodhew
