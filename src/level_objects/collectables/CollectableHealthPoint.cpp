/*
 * Hands its amount to the IKillable on the collector's own object, then hides itself and stays
 * until its sound has played. The latch _alreadyCollected stops further Collect calls during that
 * wait.
 */
#include "level_objects/collectables/CollectableHealthPoint.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "hero/characters/IKillable.h"
#include "level_objects/collectables/PickupEffects.h"

namespace Game::Gameplay::Collectables {

WOODHEW_TYPE(CollectableHealthPoint, "Game.Gameplay.Collectables.CollectableHealthPoint") {}

void CollectableHealthPoint::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_amount", _amount);
    v.Field("_collectedAudioSource", _collectedAudioSource);
}

void CollectableHealthPoint::Collect(engine::Transform* collector) {
    if (_alreadyCollected || !collector) return;
    auto* killable = collector->gameObject().GetComponent<Characters::IKillable>();
    // Both rejections come before the latch is set, so a collector that cannot be healed leaves
    // the pick-up in place for another.
    if (!killable) return;
    _alreadyCollected = true;
    if (auto* sound = _collectedAudioSource.get()) sound->Play();
    PickupEffects::HideRenderers(gameObject(), false);
    if (killable->Alive()) killable->Heal(_amount);
    PickupEffects::DestroyAfterSound(gameObject(), _collectedAudioSource.get());
}

}  // namespace Game::Gameplay::Collectables
