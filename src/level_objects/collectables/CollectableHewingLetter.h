#pragma once
// One of the level's six letters; its "letter" entry (an Option, 0 to 5) picks which one it is
// and the clip it shows. A letter taken before a respawn counts again and removes itself.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "hero/level_contracts/ICollectable.h"

namespace engine {
class GameObject;
}
namespace engine::audio {
class AudioSource;
}
namespace Game::Model {
class GameModel;
}
namespace Game::Gameplay::Common {
class PrefabProperties;
}
namespace Game::Gameplay::HewingLetters {
class HewingLettersSystem;
}
namespace SpriteAnimationsSystem {
class FramesAnimationClip;
class SpriteRendererAnimator;
}

namespace Game::Gameplay::Collectables {

class CollectableHewingLetter : public engine::Behaviour, public ICollectable, public engine::di::IInjectable {
public:
    struct LetterInfo {
        std::string LetterName;
        engine::Ref<SpriteAnimationsSystem::FramesAnimationClip> AnimationClip;

        void Fields(engine::FieldVisitor& v);
    };

    static constexpr const char* kLetterKey = "letter";

    // The Integer value of "letter"; -1 without a property bag.
    int LetterIndex() const;
    bool AlreadyCollected() const { return _alreadyCollected; }
    void Collect(engine::Transform* collector) override;

    // Design time: declares "letter" with one option per letter, previewed by its clip's first frame.
    void PopulateProperties();

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;
    void Start() override;
    void Update() override;

private:
    // The entry is there, an Option, and names one of the six letters.
    bool ReadLetter();
    void PlayClipOf(int index);

    engine::Ref<Common::PrefabProperties> _prefabProperties;
    engine::Ref<SpriteAnimationsSystem::SpriteRendererAnimator> _spriteRendererAnimator;
    std::vector<LetterInfo> _letters;
    std::vector<engine::Ref<engine::GameObject>> _onCollectedEffectsPrefabs;
    engine::Ref<engine::audio::AudioSource> _collectedAudioSource;
    engine::Ref<HewingLetters::HewingLettersSystem> _hewingLettersSystem;
    engine::Ref<Model::GameModel> _gameModel;
    int _lastLetterIndex = -1;
    bool _alreadyCollected = false;
    bool _counts = false;
    bool _frameWork = true;
};

}  // namespace Game::Gameplay::Collectables
