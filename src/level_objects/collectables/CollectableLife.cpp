/*
 * Adds one to the life count held by the game model, then hides the pick-up and leaves it alive
 * until its sound has played. The latch is set before anything else, so a second touch in that
 * time adds no further life.
 */
#include "level_objects/collectables/CollectableLife.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "foundation/model/GameModel.h"
#include "foundation/scriptable_values/ScriptableValue.h"
#include "level_objects/collectables/PickupEffects.h"

namespace Game::Gameplay::Collectables {

WOODHEW_TYPE(CollectableLife, "Game.Gameplay.Collectables.CollectableLife") {}

void CollectableLife::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_gameModel", _gameModel);
    v.Field("_collectedAudioSource", _collectedAudioSource);
}

void CollectableLife::Collect(engine::Transform*) {
    if (_alreadyCollected) return;
    _alreadyCollected = true;
    if (auto* sound = _collectedAudioSource.get()) sound->Play();
    PickupEffects::HideRenderers(gameObject(), false);
    // Both the model and its Lifes value may be absent; the pick-up is then used up without adding
    // a life.
    if (auto* model = _gameModel.get(); model && model->Lifes) model->Lifes->SetValue(model->Lifes->Value() + 1);
    PickupEffects::DestroyAfterSound(gameObject(), _collectedAudioSource.get());
}

}  // namespace Game::Gameplay::Collectables
