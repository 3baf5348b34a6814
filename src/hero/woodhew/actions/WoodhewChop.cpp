#include "hero/woodhew/actions/WoodhewChop.h"

#include "engine/core/TypeRegistry.h"

namespace Game::Gameplay::Characters::Woodhew {

WOODHEW_TYPE(WoodhewChop, "Game.Gameplay.Characters.Woodhew.WoodhewChop") {}

bool WoodhewChop::Chop() { return false; }

bool WoodhewChop::IsChopping() const { return false; }

bool WoodhewChop::WillHitAnyTree() const { return false; }

}  // namespace Game::Gameplay::Characters::Woodhew
