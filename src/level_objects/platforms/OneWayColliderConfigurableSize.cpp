/*
 * Copies a size and an offset from the keys onto a box collider and onto the overlay that outlines
 * it. Start does it once and shows the overlay only in the map editor, where Update repeats the
 * copy each frame to follow edits.
 */
#include "level_objects/platforms/OneWayColliderConfigurableSize.h"

#include "editor/MapEditorController.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "flow/properties/PrefabProperties.h"
#include "flow/properties/PropertyReader.h"

namespace Game::Gameplay::LevelMovement {

WOODHEW_TYPE(OneWayColliderConfigurableSize, "Game.Gameplay.LevelMovement.OneWayColliderConfigurableSize") {}

void OneWayColliderConfigurableSize::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_prefabProperties", _prefabProperties);
    v.Field("_overlay", _overlay);
    v.Field("_boxCollider", _boxCollider);
}

void OneWayColliderConfigurableSize::Start() {
    if (engine::GameObject* overlay = _overlay.get()) overlay->SetActive(MapEditor::MapEditorController::IsActive);
    UpdateSizes();
}

void OneWayColliderConfigurableSize::Update() {
    if (MapEditor::MapEditorController::IsActive) UpdateSizes();
}

// The box and the overlay are each optional: a missing one is skipped and the other still gets the
// values.
void OneWayColliderConfigurableSize::UpdateSizes() {
    const Common::PropertyReader read(_prefabProperties.get(), gameObject());
    const engine::Vec2 size{read.Float("size_x", 1), read.Float("size_y", 1)};
    const engine::Vec2 offset{read.Float("offset_x", 0), read.Float("offset_y", 0)};
    // A size not above 0 leaves the collider without shapes, with the engine's warning.
    if (engine::BoxCollider2D* box = _boxCollider.get()) {
        box->SetSize(size);
        box->SetOffset(offset);
    }
    // Position and scale mirror the collider's offset and size: size 3 by 1 with offset 0.5, 0
    // puts the overlay at (0.5, 0, 0) scaled (3, 1, 1).
    if (engine::GameObject* overlay = _overlay.get()) {
        overlay->transform().SetLocalPosition({offset.x, offset.y, 0});
        overlay->transform().SetLocalScale({size.x, size.y, 1});
    }
}

}  // namespace Game::Gameplay::LevelMovement
