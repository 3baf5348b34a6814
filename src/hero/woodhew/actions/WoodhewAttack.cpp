#include "hero/woodhew/actions/WoodhewAttack.h"

#include "engine/core/TypeRegistry.h"

namespace Game::Gameplay::Characters::Woodhew {

WOODHEW_TYPE(WoodhewAttack, "Game.Gameplay.Characters.Woodhew.WoodhewAttack") {}

bool WoodhewAttack::Attack() { return false; }

bool WoodhewAttack::IsAttacking() const { return false; }

}  // namespace Game::Gameplay::Characters::Woodhew
