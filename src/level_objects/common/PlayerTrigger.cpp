/*
 * Filters trigger contacts down to the player and passes them on as events. Both callbacks use
 * PlayerOf to find the transform to test and to send, so enter and exit agree on who the player
 * is.
 */
#include "level_objects/common/PlayerTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "flow/startup/GameEngineConstants.h"

namespace Game::Gameplay::Common {

WOODHEW_TYPE(PlayerTrigger, "Game.Gameplay.Common.PlayerTrigger") {}

namespace {
// The transform of the body the collider belongs to, when it is a player's.
engine::Transform* PlayerOf(engine::Collider2D& other) {
    engine::Rigidbody2D* body = other.attachedRigidbody();
    // The tag is looked up on the body's object, so a collider on an untagged child still counts
    // as the player. A collider without a body is judged by its own object.
    engine::Transform& t = body ? body->transform() : other.transform();
    return t.gameObject().CompareTag(Game::GameEngineConstants::PlayerTag) ? &t : nullptr;
}
}  // namespace

void PlayerTrigger::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("OnPlayerEnter", OnPlayerEnter);
    v.Field("OnPlayerExit", OnPlayerExit);
}

void PlayerTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (engine::Transform* player = PlayerOf(other)) OnPlayerEnter.Invoke(static_cast<engine::Object*>(player));
}

void PlayerTrigger::OnTriggerExit2D(engine::Collider2D& other) {
    if (engine::Transform* player = PlayerOf(other)) OnPlayerExit.Invoke(static_cast<engine::Object*>(player));
}

}  // namespace Game::Gameplay::Common
