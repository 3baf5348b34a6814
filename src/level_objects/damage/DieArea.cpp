/*
 * Deals kDamage to a killable that enters the trigger, unless the map editor is active.
 */
#include "level_objects/damage/DieArea.h"

#include "editor/MapEditorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "hero/characters/IKillable.h"

namespace Game::Gameplay::Obstacles {

WOODHEW_TYPE(DieArea, "Game.Gameplay.Obstacles.DieArea") {}

void DieArea::OnTriggerEnter2D(engine::Collider2D& other) {
    if (MapEditor::MapEditorController::IsActive) return;
    // The aggressor is null, so the victim gets no transform to take a hit direction from.
    if (auto* killable = other.gameObject().GetComponent<Characters::IKillable>())
        killable->TakeDamage(kDamage, Characters::DamageSources::World, nullptr);
}

}  // namespace Game::Gameplay::Obstacles
