#include "hero/woodhew/carrying/WoodhewAxeThrow.h"

#include "engine/core/TypeRegistry.h"

namespace Game::Gameplay::Characters::Woodhew {

WOODHEW_TYPE(WoodhewAxeThrow, "Game.Gameplay.Characters.Woodhew.WoodhewAxeThrow") {}

bool WoodhewAxeThrow::CanThrow() const { return true; }

bool WoodhewAxeThrow::Throw() { return false; }

}  // namespace Game::Gameplay::Characters::Woodhew
