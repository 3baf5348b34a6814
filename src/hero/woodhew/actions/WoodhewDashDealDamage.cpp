/*
 * Deals dash damage through repeated circle probes, with _killablesBuffer as the memory that keeps
 * a target from being struck twice. DashBegin has to be called before each dash; after that the
 * horizontal or downward probe can be called as often as the dash needs.
 */
#include "hero/woodhew/actions/WoodhewDashDealDamage.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "hero/characters/IKillable.h"
#include "hero/woodhew/actions/ActionProbe.h"

namespace Game::Gameplay::Characters::Woodhew {

namespace {
engine::Physics2D::ColliderBuffer collidersBuffer;
}  // namespace

WOODHEW_TYPE(WoodhewDashDealDamage, "Game.Gameplay.Characters.Woodhew.WoodhewDashDealDamage") {}

void WoodhewDashDealDamage::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_dashDownAttackPoint", _dashDownAttackPoint);
    v.Field("_dashDownAttackPointRadius", _dashDownAttackPointRadius);
    v.Field("_dashHorizontalAttackPoint", _dashHorizontalAttackPoint);
    v.Field("_dashHorizontalAttackPointRadius", _dashHorizontalAttackPointRadius);
    v.Field("_damage", _damage);
}

// Clearing a vector keeps its capacity, so recording up to 64 targets in a dash needs no new
// allocation.
void WoodhewDashDealDamage::Awake() { _killablesBuffer.reserve(kBufferCapacity); }

void WoodhewDashDealDamage::DashBegin() { _killablesBuffer.clear(); }

bool WoodhewDashDealDamage::DealDamageDashHorizontal() {
    return DealDamage(_dashHorizontalAttackPoint.get(), _dashHorizontalAttackPointRadius);
}

bool WoodhewDashDealDamage::DealDamageDashDown() {
    return DealDamage(_dashDownAttackPoint.get(), _dashDownAttackPointRadius);
}

// Compares by identity in a linear search, which is cheap for the few targets of one dash.
bool WoodhewDashDealDamage::AlreadyStruck(const IKillable* killable) const {
    for (const auto& struck : _killablesBuffer)
        if (struck.get() == killable) return true;
    return false;
}

bool WoodhewDashDealDamage::DealDamage(engine::Transform* attackPoint, float radius) {
    if (!attackPoint) return false;
    bool struckNow = false;
    for (engine::Collider2D* collider : OverlapActionCircle(attackPoint->position().xy(), radius, collidersBuffer)) {
        // Leaves out colliders on this component's own object; those on parents or children are
        // not covered by the test.
        if (&collider->transform() == &transform()) continue;
        auto* killable = collider->gameObject().GetComponent<IKillable>();
        if (!killable || AlreadyStruck(killable)) continue;
        // Recorded before the blow, so a target that refuses the damage is still not tried again
        // in this dash.
        _killablesBuffer.emplace_back(killable);
        killable->TakeDamage(_damage, DamageSources::WoodhewDash, &transform());
        struckNow = true;
    }
    // Tells of new targets only: an enemy met on two successive probes gives true, then false, and
    // HitCount stays 1.
    return struckNow;
}

}  // namespace Game::Gameplay::Characters::Woodhew
