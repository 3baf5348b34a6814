/*
 * Reads whether the axe is in the hand straight from the axe object's own active flag, so no
 * second flag has to be kept in step with it.
 */
#include "hero/woodhew/carrying/WoodhewAxeThrow.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"

namespace Game::Gameplay::Characters::Woodhew {

WOODHEW_TYPE(WoodhewAxeThrow, "Game.Gameplay.Characters.Woodhew.WoodhewAxeThrow") {}

void WoodhewAxeThrow::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_axeThrowable", _axeThrowable);
}

bool WoodhewAxeThrow::CanThrow() const {
    const engine::GameObject* axe = _axeThrowable.get();
    return !axe || !axe->activeSelf();
}

bool WoodhewAxeThrow::Throw() { return false; }

}  // namespace Game::Gameplay::Characters::Woodhew
