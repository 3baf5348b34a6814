#pragma once
// The hero's death as the gameplay state shows it: the hero stops, grows, jumps up and falls off
// the bottom of the screen, then the caller goes on.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace SpriteAnimationsSystem {
class SpriteRendererAnimator;
class FramesAnimationClip;
}
namespace Core::Audio {
class AudioSourceRandomClip;
}

namespace Game::Gameplay::Characters::Woodhew {

class WoodhewDeathAnimation : public engine::Behaviour {
public:
    static constexpr int kDeathLayer = 6;
    static constexpr float kScale = 1.5f, kScaleTime = 0.15f;
    static constexpr float kRise = 2.5f, kRiseTime = 0.3f;
    static constexpr float kFallDelay = 0.2f, kFallY = -20, kFallTime = 0.4f;

    // completed runs once the fall is over (not when the hero is destroyed before).
    void Play(std::function<void()> completed = {});

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<SpriteAnimationsSystem::SpriteRendererAnimator> _animator;
    engine::Ref<SpriteAnimationsSystem::FramesAnimationClip> _deathAnimationClip;
    engine::Ref<Core::Audio::AudioSourceRandomClip> _deathAudioSource;
};

}  // namespace Game::Gameplay::Characters::Woodhew
