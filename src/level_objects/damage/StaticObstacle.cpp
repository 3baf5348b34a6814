/*
 * Deals one point of World damage to a player-tagged object entering the trigger.
 */
#include "level_objects/damage/StaticObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "flow/startup/GameEngineConstants.h"
#include "hero/characters/IKillable.h"

namespace Game::Gameplay::Obstacles {

WOODHEW_TYPE(StaticObstacle, "Game.Gameplay.Obstacles.StaticObstacle") {}

void StaticObstacle::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag(GameEngineConstants::PlayerTag)) return;
    // This object's transform goes along as the aggressor, so the victim can find out where the
    // hit came from.
    if (auto* killable = other.gameObject().GetComponent<Characters::IKillable>())
        killable->TakeDamage(1, Characters::DamageSources::World, &transform());
}

}  // namespace Game::Gameplay::Obstacles
