/*
 * Records the body's velocity in LateUpdate and uses that record when a contact comes in. Trigger
 * and solid contacts both end in Hit, which checks the speed, then the tag, then looks for
 * something killable. They differ in the damage source: triggers report the configured one, solid
 * collisions report World.
 */
#include "level_objects/damage/DealDamageOnCertainSpeed.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "flow/startup/GameEngineConstants.h"
#include "hero/characters/IKillable.h"

namespace Game::Gameplay::Common {

WOODHEW_TYPE(DealDamageOnCertainSpeed, "Game.Gameplay.Common.DealDamageOnCertainSpeed") {}

void DealDamageOnCertainSpeed::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_damageSource", _damageSource);
    v.Field("_rigidbody", _rigidbody);
    v.Field("_minVelocity", _minVelocity);
}

void DealDamageOnCertainSpeed::LateUpdate() {
    if (const auto* body = _rigidbody.get()) _lastVelocity = body->velocity();
}

// Comparing squares saves the root: with a minimum of 5, a velocity of (3, 4) gives 25 against 25
// and counts.
bool DealDamageOnCertainSpeed::DealDamage() const { return _lastVelocity.SqrLength() >= _minVelocity * _minVelocity; }

void DealDamageOnCertainSpeed::Hit(engine::GameObject& other, Characters::DamageSources source) {
    if (!DealDamage()) return;
    // Objects with any other tag are left unhurt even if they are killable.
    if (!other.CompareTag(GameEngineConstants::EnemyTag) && !other.CompareTag(GameEngineConstants::UntaggedTag)) return;
    if (auto* killable = other.GetComponent<Characters::IKillable>()) killable->TakeDamage(1, source, &transform());
}

void DealDamageOnCertainSpeed::OnTriggerEnter2D(engine::Collider2D& other) { Hit(other.gameObject(), _damageSource); }

void DealDamageOnCertainSpeed::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject) Hit(*collision.gameObject, Characters::DamageSources::World);
}

}  // namespace Game::Gameplay::Common
