/*
 * Sizes a trigger box from the property bag at start and damages a killable that enters it. While
 * the map editor is active, Update rereads the keys each frame and entering does no damage.
 * WaterDamage inherits this behaviour and differs in its damage source and in the fields it
 * exposes.
 */
#include "level_objects/damage/HitAreaConfigurable.h"

#include "editor/MapEditorController.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "flow/properties/PrefabProperties.h"
#include "hero/characters/IKillable.h"
#include "level_objects/damage/ConfigurableBox.h"

namespace Game::Gameplay::Obstacles {

using MapEditor::MapEditorController;

WOODHEW_TYPE(HitAreaConfigurable, "Game.Gameplay.Obstacles.HitAreaConfigurable") {}
WOODHEW_TYPE(WaterDamage, "Game.Gameplay.Obstacles.WaterDamage") {}

void HitAreaConfigurable::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_prefabProperties", _prefabProperties);
    v.Field("_boxCollider", _boxCollider);
    v.Field("_damageSource", _damageSource);
    v.Field("_damage", _damage);
}

// Water always takes one heart of water damage: only its box is the designer's.
void WaterDamage::Fields(engine::FieldVisitor& v) {
    // Calls the Behaviour version and skips HitAreaConfigurable's on purpose: visiting
    // _damageSource and _damage would let stored data replace the Water source set in the
    // constructor and the default damage of 1.
    Behaviour::Fields(v);
    v.Field("_prefabProperties", _prefabProperties);
    v.Field("_boxCollider", _boxCollider);
}

void HitAreaConfigurable::PopulateProperties() { ConfigurableBox::Declare(_prefabProperties.get()); }

void HitAreaConfigurable::Start() { ConfigurableBox::Read(_prefabProperties.get(), gameObject()).ApplyTo(_boxCollider.get()); }

void HitAreaConfigurable::Update() {
    if (!MapEditorController::IsActive) return;
    const ConfigurableBox box = ConfigurableBox::Read(_prefabProperties.get(), gameObject());
    box.ApplyTo(_boxCollider.get());
    // The outline has its own switch, so the collider follows the keys even when gizmos are off.
    if (MapEditorController::DrawGizmos) box.DrawGizmo(transform().position());
}

void HitAreaConfigurable::OnTriggerEnter2D(engine::Collider2D& other) {
    if (MapEditorController::IsActive) return;
    // Both values come from the members, which is how WaterDamage reuses this handler without
    // overriding it.
    if (auto* killable = other.gameObject().GetComponent<Characters::IKillable>())
        killable->TakeDamage(_damage, _damageSource, &transform());
}

}  // namespace Game::Gameplay::Obstacles
