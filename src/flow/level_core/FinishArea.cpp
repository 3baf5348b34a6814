#include "flow/level_core/FinishArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "flow/level_core/PlayerArrivedAtFinishedArea.h"
#include "foundation/world_events/WorldSimulation.h"

namespace Game::Gameplay::LevelCore {

WOODHEW_TYPE(FinishArea, "Game.Gameplay.LevelCore.FinishArea") {}

void FinishArea::OnTriggerEnter2D(engine::Collider2D& other) {
    if (_alreadyPlayerAppeared) return;
    // The body is the collider's rigid body when it has one (a hero's trigger may sit on a child).
    engine::Rigidbody2D* body = other.attachedRigidbody();
    engine::GameObject& bodyObject = body ? body->gameObject() : other.gameObject();
    if (!bodyObject.CompareTag("Player")) return;
    _alreadyPlayerAppeared = true;
    WorldEvents::WorldSimulation::FireEvent(PlayerArrivedAtFinishedArea(&bodyObject.transform()));
}

}  // namespace Game::Gameplay::LevelCore
