/*
 * Each query and request answers false and changes no state, so callers see empty hands whatever
 * they call and in whatever order.
 */
#include "hero/woodhew/carrying/WoodhewCarrying.h"

#include "engine/core/TypeRegistry.h"

namespace Game::Gameplay::Characters::Woodhew {

WOODHEW_TYPE(WoodhewCarrying, "Game.Gameplay.Characters.Woodhew.WoodhewCarrying") {}

bool WoodhewCarrying::IsCarrying() const { return false; }

bool WoodhewCarrying::TryToPickAnyObject() { return false; }

bool WoodhewCarrying::CanPickAnyObject() const { return false; }

bool WoodhewCarrying::Throw() { return false; }

bool WoodhewCarrying::PutDown() { return false; }

}  // namespace Game::Gameplay::Characters::Woodhew
