#pragma once
// A checkpoint placed in a level. Its index comes from its "checkpoint_index" property; heroes
// respawn at the checkpoint whose index the game model stores. Checkpoints count only forward: the
// first hero to pass one above the stored index raises its flag, takes a selfie and saves.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "flow/properties/PrefabProperties.h"
#include "hero/characters/IInteractable.h"

namespace engine::audio {
class AudioSource;
}
namespace Core::Persistent {
class SaveSystem;
}
namespace QTools::Modules::ScriptableValues {
class IntValue;
}
namespace SpriteAnimationsSystem {
class FramesAnimationClip;
class SpriteRendererAnimator;
}

namespace Game::Gameplay::LevelCore {

class Checkpoint : public engine::Behaviour, public Interactables::IInteractable, public engine::di::IInjectable {
public:
    // Read from the property bag at each call: the level builder gives a placed checkpoint its
    // entries after creation, and the spawn asks before the checkpoint has started. A missing key
    // reads 0; a checkpoint without a property bag has the index -1.
    int CheckPointIndex() const;

    bool AllowInteraction() const override { return _allowInteraction; }
    void SetAllowInteraction(bool allow) { _allowInteraction = allow; }
    bool Interact(engine::Transform* who) override;

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    int StoredIndex() const;
    // The flag's first frame while the checkpoint lies ahead, its clip once reached.
    void ShowLook();
    void OnStoredIndexChanged(int index);
    void Reach(engine::Transform& hero);

    engine::Ref<Common::PrefabProperties> _prefabProperties;
    engine::Ref<SpriteAnimationsSystem::SpriteRendererAnimator> _spriteRendererAnimator;
    engine::Ref<SpriteAnimationsSystem::FramesAnimationClip> _checkPointAnimationClip;
    engine::Ref<QTools::Modules::ScriptableValues::IntValue> _checkPointIndexValue;
    engine::Ref<engine::audio::AudioSource> _audioSource;
    Core::Persistent::SaveSystem* _saveSystem = nullptr;
    bool _allowInteraction = false;
    bool following_ = false;
};

}  // namespace Game::Gameplay::LevelCore
