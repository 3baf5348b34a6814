/*
 * Finds the nearest thing to use by overlap order, not by distance: a circle round the interact
 * point is searched for a collider whose own object has an IInteractable that currently allows
 * interaction. CanInteract and Interact both run this search afresh, so neither depends on an
 * earlier call to the other.
 */
#include "hero/woodhew/actions/WoodhewInteract.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "hero/characters/IInteractable.h"
#include "hero/woodhew/actions/ActionProbe.h"

namespace Game::Gameplay::Characters::Woodhew {

namespace {
// Scratch space for the overlap search, refilled by each search; no result is kept in it between
// calls.
engine::Physics2D::ColliderBuffer collidersBuffer;
}  // namespace

WOODHEW_TYPE(WoodhewInteract, "Game.Gameplay.Characters.Woodhew.WoodhewInteract") {}

void WoodhewInteract::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_interactPoint", _interactPoint);
    v.Field("_interactRadius", _interactRadius);
}

Interactables::IInteractable* WoodhewInteract::FindInteractable() const {
    const auto* point = _interactPoint.get();
    // Without an interact point nothing counts as in reach, so both public calls answer false.
    if (!point) return nullptr;
    for (engine::Collider2D* collider : OverlapActionCircle(point->position().xy(), _interactRadius, collidersBuffer))
        if (auto* interactable = collider->gameObject().GetComponent<Interactables::IInteractable>();
            interactable && interactable->AllowInteraction())
            return interactable;
    return nullptr;
}

bool WoodhewInteract::CanInteract() const { return FindInteractable() != nullptr; }

bool WoodhewInteract::Interact() {
    auto* interactable = FindInteractable();
    if (!interactable) return false;
    interactable->Interact(&transform());
    return true;
}

}  // namespace Game::Gameplay::Characters::Woodhew
