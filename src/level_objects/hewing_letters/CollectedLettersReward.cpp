/*
 * Hides a reward object on Awake and drops it into place when a player enters the trigger with the
 * letters complete. The letters counter is injected and asked anew on each entry until the reward
 * has been triggered. After that the area does nothing more.
 */
#include "level_objects/hewing_letters/CollectedLettersReward.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "flow/startup/GameEngineConstants.h"
#include "level_objects/hewing_letters/HewingLettersSystem.h"

namespace Game::Gameplay {

WOODHEW_TYPE(CollectedLettersReward, "Game.Gameplay.CollectedLettersReward") {}

void CollectedLettersReward::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_reward", _reward);
}

// Without a letters counter (a level built without "Main") the reward never shows.
void CollectedLettersReward::InjectDependencies(engine::di::Injector& in) {
    HewingLetters::HewingLettersSystem* letters = nullptr;
    in.Optional(letters);
    _hewingLetters.Reset(letters);
}

void CollectedLettersReward::Awake() {
    _alreadyTriggered = false;
    if (auto* reward = _reward.get()) reward->gameObject().SetActive(false);
}

void CollectedLettersReward::OnTriggerEnter2D(engine::Collider2D& other) {
    const auto* letters = _hewingLetters.get();
    if (_alreadyTriggered || !letters || !letters->CollectedAll()) return;
    engine::Rigidbody2D* body = other.attachedRigidbody();
    // A collider may sit on a child of the hero, so the tag is read from the object that holds the
    // rigidbody, or from the collider's own object if there is no body.
    const engine::GameObject& entering = body ? body->gameObject() : other.gameObject();
    if (!entering.CompareTag(GameEngineConstants::PlayerTag)) return;
    auto* reward = _reward.get();
    if (!reward) return;
    // Set after the checks, so coming in too early does not use up the reward.
    _alreadyTriggered = true;
    // Must be read before the reward is lifted, as it is the tween's goal. A reward resting at y 3
    // starts at 18 and falls back to 3 in half a second.
    const engine::Vec3 rest = reward->position();
    reward->gameObject().SetActive(true);
    reward->SetPosition(rest + engine::Vec3{0, kDropHeight, 0});
    engine::tween::Move(*reward, rest, kDropTime).SetEase(engine::tween::Ease::InOutQuad);
}

}  // namespace Game::Gameplay
