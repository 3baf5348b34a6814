#pragma once
// Frame-by-frame animation of a world sprite on prioritised layers: the highest layer with a
// queued clip plays (its head context only), the lower ones wait where they stood. Frame events
// are announced through OnAnimationEventTriggered before the frame's sprite is shown.
//
//   auto attack = animator.SetAnimation(1, _attackClip, true);
//   attack->CompletedCallback = [this] { ... };

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/sprite_animation/AnimationEventTrigger.h"
#include "foundation/sprite_animation/LayeredAnimationPlayer.h"

namespace SpriteAnimationsSystem {

class SpriteRendererAnimator : public engine::Behaviour {
public:
    AnimationEventTrigger OnAnimationEventTriggered;

    // Layers: replaces them with that many empty ones, then plays the awake clip on layer 0.
    void Initialize(int layers);
    int LayersCount() const { return _player.LayersCount(); }

    // Playing. Errors: "Incorrect layer index! Got: {0}. Range: 0-{1}" (std::out_of_range) and
    // "Given clip is null!" (std::invalid_argument); nothing changes then.
    std::shared_ptr<AnimationPlaybackContext> SetAnimation(int layer, FramesAnimationClip* clip,
                                                           bool forceRestartIfAlreadyPlaying = false);
    // By the clip's asset name in the pool; none (and a log line) when the pool has no such clip.
    std::shared_ptr<AnimationPlaybackContext> SetAnimation(int layer, std::string_view animationName,
                                                           bool forceRestartIfAlreadyPlaying = false);
    // Queues behind what the layer holds; it plays once those have completed.
    std::shared_ptr<AnimationPlaybackContext> AddAnimation(int layer, FramesAnimationClip* clip);
    std::shared_ptr<AnimationPlaybackContext> AddAnimation(int layer, std::string_view animationName);
    void ClearAnimations(int layer);
    void ClearAnimationsInEveryLayer();

    // Queries.
    FramesAnimationClip* GetAnimationClipByName(std::string_view clipName) const;
    std::shared_ptr<AnimationPlaybackContext> GetCurrentPlaybackContext() const { return _player.Current(); }
    engine::render::SpriteRenderer* SpriteRenderer() const { return _target.get(); }
    bool ExcludeFromLevelObjectsManager() const { return _excludeFromLevelObjectsManager; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    void ShowFrame(AnimationPlaybackContext& context);

    bool _excludeFromLevelObjectsManager = false;
    engine::Ref<engine::render::SpriteRenderer> _target;
    std::vector<engine::Ref<FramesAnimationClip>> _animationClipsPool;
    int _maxAnimationLayers = 3;
    engine::Ref<FramesAnimationClip> _clipToPlayOnAwake;
    LayeredAnimationPlayer _player;
};

}  // namespace SpriteAnimationsSystem
