#pragma once
// A health point: heals whatever killable collects it, once. A dead hero uses it up unhealed.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "hero/level_contracts/ICollectable.h"

namespace engine::audio {
class AudioSource;
}

namespace Game::Gameplay::Collectables {

class CollectableHealthPoint : public engine::Behaviour, public ICollectable {
public:
    void Collect(engine::Transform* collector) override;
    bool AlreadyCollected() const { return _alreadyCollected; }

    void Fields(engine::FieldVisitor& v) override;

private:
    int _amount = 1;
    engine::Ref<engine::audio::AudioSource> _collectedAudioSource;
    bool _alreadyCollected = false;
};

}  // namespace Game::Gameplay::Collectables
