#pragma once
// A coin: adds its points to the score when touched, rises 2 units, flashes white and goes. One
// with a disappear time blinks through its last 40% and vanishes when the time is up.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "hero/level_contracts/ICollectable.h"

namespace engine {
class GameObject;
}
namespace engine::audio {
class AudioSource;
}
namespace engine::render {
class SpriteRenderer;
}

namespace Game::Gameplay::Collectables {

class CollectableCoin : public engine::Behaviour, public ICollectable {
public:
    // The sprite material property of the flash to white (0 normal, 1 white).
    static const int ShaderPropertyT;

    void Collect(engine::Transform* collector) override;
    bool Collected() const { return _collected; }
    int Amount() const { return _amount; }

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

private:
    void OnRisen();

    int _amount = 1;
    engine::Ref<engine::audio::AudioSource> _collectedAudioSource;
    std::vector<engine::Ref<engine::GameObject>> _collectedPrefabs;
    engine::Ref<engine::render::SpriteRenderer> _spriteRenderer;
    float _disappearAfter = -1;
    bool _flashToWhite = true;
    float _disappearTimer = 0;
    bool _collected = false;
    float _collectedWhiteT = 0;
};

}  // namespace Game::Gameplay::Collectables
