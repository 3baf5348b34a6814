/*
 * Keeps a list of the killables inside the trigger and damages them on a timer. OnTriggerEnter2D
 * deals the first hit and adds an entry, Update ticks the entries, and OnTriggerExit2D removes
 * them. An entry carries its own copy of damage, source and delay, taken on entry.
 */
#include "level_objects/damage/HitArea.h"

#include <algorithm>

#include "editor/MapEditorController.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "flow/properties/PrefabProperties.h"
#include "flow/properties/PropertyReader.h"
#include "hero/characters/IKillable.h"

namespace Game::Gameplay::Obstacles {

using MapEditor::MapEditorController;

namespace {
constexpr size_t kVictimsRoom = 8;
}

WOODHEW_TYPE(HitArea, "Game.Gameplay.Obstacles.HitArea") {}

// The timer restarts from the full delay and drops the overshoot, so a long frame deals one hit at
// most. With a delay of 0.5 and frames of 0.2 it runs 0.3, 0.1, -0.1, hits, and is set back to
// 0.5.
void HitArea::Victim::Tick(float deltaTime) {
    _timer -= deltaTime;
    if (_timer > 0) return;
    if (auto* killable = Killable.get()) killable->TakeDamage(Damage, DamageSource, Aggressor.get());
    _timer = HitDelay;
}

void HitArea::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_prefabProperties", _prefabProperties);
    v.Field("_damageSource", _damageSource);
    v.Field("_hitRate", _hitRate);
    v.Field("_damage", _damage);
}

void HitArea::Awake() { _victims.reserve(kVictimsRoom); }

// Read at start, after the level builder has given the object its entries, so a level's value counts.
void HitArea::Start() {
    // With a bag, the key decides and its fallback is 1, not the serialized _damage. Without a bag
    // the serialized value stays.
    if (const auto* properties = _prefabProperties.get())
        _damage = Common::PropertyReader(properties, gameObject()).Integer("damage_amount", 1);
}

void HitArea::Update() {
    const float dt = engine::Time::DeltaTime();
    // Testing before the decrement lets the unsigned index end at 0 and handles an empty list.
    // Entries whose transform is gone are skipped here and stay until a killable leaves.
    for (size_t i = _victims.size(); i-- > 0;)
        if (_victims[i].KillableTransform) _victims[i].Tick(dt);
}

void HitArea::OnTriggerEnter2D(engine::Collider2D& other) {
    if (MapEditorController::IsActive) return;
    auto* killable = other.gameObject().GetComponent<Characters::IKillable>();
    if (!killable) return;
    killable->TakeDamage(_damage, _damageSource, &transform());
    Victim victim;
    victim.Killable.Reset(killable);
    victim.KillableTransform.Reset(&other.gameObject().transform());
    // A rate of 2 gives 0.5 s between hits.
    victim.HitDelay = 1 / _hitRate;
    // Starts full because the entry hit has just been dealt; from 0 the next Update would hit
    // again.
    victim._timer = victim.HitDelay;
    victim.Damage = _damage;
    victim.DamageSource = _damageSource;
    victim.Aggressor.Reset(&transform());
    _victims.push_back(victim);
}

void HitArea::OnTriggerExit2D(engine::Collider2D& other) {
    if (MapEditorController::IsActive) return;
    const auto* killable = other.gameObject().GetComponent<Characters::IKillable>();
    if (!killable) return;
    // Entries of victims destroyed meanwhile go with it.
    std::erase_if(_victims, [killable](const Victim& v) { return !v.Killable || v.Killable.get() == killable; });
}

}  // namespace Game::Gameplay::Obstacles
