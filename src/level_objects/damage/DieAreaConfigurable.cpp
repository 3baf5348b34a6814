/*
 * Reads a box from the property bag and gives it to the collider and the overlay, once at start
 * and again each frame while the map editor is active. Outside the editor, a killable entering the
 * trigger takes DieArea's damage.
 */
#include "level_objects/damage/DieAreaConfigurable.h"

#include "editor/MapEditorController.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "flow/properties/PrefabProperties.h"
#include "hero/characters/IKillable.h"
#include "level_objects/damage/ConfigurableBox.h"
#include "level_objects/damage/DieArea.h"

namespace Game::Gameplay::Obstacles {

using MapEditor::MapEditorController;

WOODHEW_TYPE(DieAreaConfigurable, "Game.Gameplay.Obstacles.DieAreaConfigurable") {}

void DieAreaConfigurable::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_prefabProperties", _prefabProperties);
    v.Field("_overlay", _overlay);
    v.Field("_boxCollider", _boxCollider);
}

void DieAreaConfigurable::Apply() {
    const ConfigurableBox box = ConfigurableBox::Read(_prefabProperties.get(), gameObject());
    box.ApplyTo(_boxCollider.get());
    if (auto* overlay = _overlay.get()) {
        // The overlay takes the box as local position and scale, so it matches the collider if it
        // is a unit-sized child of this object.
        overlay->transform().SetLocalPosition({box.offset.x, box.offset.y, 0});
        overlay->transform().SetLocalScale({box.size.x, box.size.y, 1});
    }
}

void DieAreaConfigurable::Start() {
    Apply();
    // Visibility is decided once, from the editor flag at start; Update does not touch it.
    if (auto* overlay = _overlay.get()) overlay->SetActive(MapEditorController::IsActive);
}

void DieAreaConfigurable::Update() {
    if (MapEditorController::IsActive) Apply();
}

void DieAreaConfigurable::OnTriggerEnter2D(engine::Collider2D& other) {
    if (MapEditorController::IsActive) return;
    // Shares the damage constant with DieArea but reports WorldInstantKill, so a victim can tell
    // the two apart by source.
    if (auto* killable = other.gameObject().GetComponent<Characters::IKillable>())
        killable->TakeDamage(DieArea::kDamage, Characters::DamageSources::WorldInstantKill, nullptr);
}

}  // namespace Game::Gameplay::Obstacles
