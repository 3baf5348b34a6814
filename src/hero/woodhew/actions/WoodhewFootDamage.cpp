/*
 * Probes a circle around its own transform when asked and damages at most one enemy per call. It
 * keeps no timer or list of targets, so the caller decides when and how often to strike.
 */
#include "hero/woodhew/actions/WoodhewFootDamage.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "flow/startup/GameEngineConstants.h"
#include "hero/characters/IKillable.h"
#include "hero/woodhew/actions/ActionProbe.h"

namespace Game::Gameplay::Characters::Woodhew {

namespace {
engine::Physics2D::ColliderBuffer collidersBuffer;
}  // namespace

WOODHEW_TYPE(WoodhewFootDamage, "Game.Gameplay.Characters.Woodhew.WoodhewFootDamage") {}

void WoodhewFootDamage::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_radius", _radius);
    v.Field("_damage", _damage);
}

bool WoodhewFootDamage::Hit() {
    // The feet sit on a child of the hero: the hero is the aggressor.
    engine::Transform* hero = transform().parent() ? transform().parent() : &transform();
    for (engine::Collider2D* collider : OverlapActionCircle(transform().position().xy(), _radius, collidersBuffer)) {
        // Killable objects without the enemy tag are never hurt by the feet.
        if (!collider->gameObject().CompareTag(GameEngineConstants::EnemyTag)) continue;
        // Only an accepted hit ends the search: if the first enemy refuses and the second takes
        // the damage, the result is true and a third is left alone.
        if (auto* killable = collider->gameObject().GetComponent<IKillable>();
            killable && killable->TakeDamage(_damage, DamageSources::WoodhewJump, hero))
            return true;
    }
    return false;
}

}  // namespace Game::Gameplay::Characters::Woodhew
