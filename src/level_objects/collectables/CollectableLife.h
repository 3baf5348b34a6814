/*
 * Declares a pick-up that raises the game model's life count on its first Collect. Collect sets
 * _alreadyCollected, AlreadyCollected reports it, and nothing in the class clears it again, so an
 * instance serves one collection.
 */
#pragma once
// An extra life, once.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "hero/level_contracts/ICollectable.h"

namespace engine::audio {
class AudioSource;
}
namespace Game::Model {
class GameModel;
}

namespace Game::Gameplay::Collectables {

class CollectableLife : public engine::Behaviour, public ICollectable {
public:
    void Collect(engine::Transform* collector) override;
    bool AlreadyCollected() const { return _alreadyCollected; }

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<Model::GameModel> _gameModel;
    engine::Ref<engine::audio::AudioSource> _collectedAudioSource;
    bool _alreadyCollected = false;
};

}  // namespace Game::Gameplay::Collectables
