#pragma once
// Bounces the hero "height" units, plus "bonus_height" when he presses jump on the bounce. The keys
// are read on each use.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "hero/level_contracts/ITrampoline.h"

namespace engine::audio {
class AudioSource;
}
namespace Game::Gameplay::Common {
class PrefabProperties;
}
namespace SpriteAnimationsSystem {
class SpriteRendererAnimator;
class FramesAnimationClip;
}  // namespace SpriteAnimationsSystem

namespace Game::Gameplay {

class Trampoline : public engine::Behaviour, public ITrampoline {
public:
    float Height() const override;
    float BonusHeight() const override;
    void Animate() override;

    void PopulateProperties();
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<Common::PrefabProperties> _prefabProperties;
    engine::Ref<SpriteAnimationsSystem::SpriteRendererAnimator> _animator;
    engine::Ref<SpriteAnimationsSystem::FramesAnimationClip> _animationClip;
    engine::Ref<engine::audio::AudioSource> _audioSource;
};

}  // namespace Game::Gameplay
