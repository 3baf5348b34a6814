/*
 * Deals a configured amount of damage from a configured source when a collider enters the trigger,
 * with this object's transform as the aggressor.
 */
#include "level_objects/damage/DealDamageOnTriggerEnter.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "flow/startup/GameEngineConstants.h"
#include "hero/characters/IKillable.h"

namespace Game::Gameplay::Common {

WOODHEW_TYPE(DealDamageOnTriggerEnter, "Game.Gameplay.Common.DealDamageOnTriggerEnter") {}

void DealDamageOnTriggerEnter::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_damageSource", _damageSource);
    v.Field("_playerOnly", _playerOnly);
    v.Field("_amount", _amount);
}

void DealDamageOnTriggerEnter::OnTriggerEnter2D(engine::Collider2D& other) {
    // The tag and the killable are both looked up on the object of the entering collider, so with
    // _playerOnly set that object itself must carry the player tag.
    if (_playerOnly && !other.gameObject().CompareTag(GameEngineConstants::PlayerTag)) return;
    if (auto* killable = other.gameObject().GetComponent<Characters::IKillable>())
        killable->TakeDamage(_amount, _damageSource, &transform());
}

}  // namespace Game::Gameplay::Common
