/*
 * Passes a fixed force to the character controller of a player-tagged object that enters the
 * trigger.
 */
#include "level_objects/damage/ForcedPlayerKnockBack.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "flow/startup/GameEngineConstants.h"
#include "hero/woodhew/WoodhewCharacterController.h"

namespace Game::Gameplay::Common {

WOODHEW_TYPE(ForcedPlayerKnockBack, "Game.Gameplay.Common.ForcedPlayerKnockBack") {}

void ForcedPlayerKnockBack::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_force", _force);
}

void ForcedPlayerKnockBack::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& entering = other.gameObject();
    if (!entering.CompareTag(GameEngineConstants::PlayerTag)) return;
    // The force does not depend on the side of entry: the default (0, 10) is passed on for a hero
    // coming from left, right or above. A tagged object without the controller is ignored.
    if (auto* hero = entering.GetComponent<Characters::Woodhew::WoodhewCharacterController>()) hero->KnockBack(_force);
}

}  // namespace Game::Gameplay::Common
