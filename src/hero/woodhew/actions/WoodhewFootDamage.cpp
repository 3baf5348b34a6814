#include "hero/woodhew/actions/WoodhewFootDamage.h"

#include "engine/core/TypeRegistry.h"

namespace Game::Gameplay::Characters::Woodhew {

WOODHEW_TYPE(WoodhewFootDamage, "Game.Gameplay.Characters.Woodhew.WoodhewFootDamage") {}

bool WoodhewFootDamage::Hit() { return false; }

}  // namespace Game::Gameplay::Characters::Woodhew
