#pragma once
// The layered animator for UI images. It plays like SpriteRendererAnimator, but sets the sprite
// (at its native size) before it announces the frame's events, announces empty entries too, and
// initialises itself on first use. SetAnimation with the clip already at the layer's head (not
// forced) answers none, and a replaced context is not marked early-completed.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/sprite_animation/AnimationEventTrigger.h"
#include "foundation/sprite_animation/LayeredAnimationPlayer.h"

namespace engine::ui {
class Image;
}

namespace SpriteAnimationsSystem {

class ImageAnimator : public engine::Behaviour {
public:
    AnimationEventTrigger OnAnimationEventTriggered;
    bool UnscaledTime = false;

    // Playing; the errors are those of SpriteRendererAnimator.
    std::shared_ptr<AnimationPlaybackContext> SetAnimation(int layer, FramesAnimationClip* clip,
                                                           bool forceRestartIfAlreadyPlaying, bool initializeIfNeeded);
    std::shared_ptr<AnimationPlaybackContext> SetAnimation(int layer, std::string_view animationName,
                                                           bool forceRestartIfAlreadyPlaying = false);
    std::shared_ptr<AnimationPlaybackContext> AddAnimation(int layer, FramesAnimationClip* clip);
    std::shared_ptr<AnimationPlaybackContext> AddAnimation(int layer, std::string_view animationName);
    void ClearAnimations(int layer);
    void ClearAnimationsInEveryLayer();
    // Runs once: the layers, then the awake clip on layer 0.
    void InitializeIfNeeded();

    // Queries (they initialise first, like the rest).
    FramesAnimationClip* GetAnimationClipByName(std::string_view clipName) const;
    std::shared_ptr<AnimationPlaybackContext> GetCurrentPlaybackContext();
    int LayersCount() const { return _player.LayersCount(); }
    engine::ui::Image* Image() const { return _target.get(); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    void ShowFrame(AnimationPlaybackContext& context);

    engine::Ref<engine::ui::Image> _target;
    std::vector<engine::Ref<FramesAnimationClip>> _animationClipsPool;
    int _maxAnimationLayers = 3;
    engine::Ref<FramesAnimationClip> _clipToPlayOnAwake;
    bool _initialized = false;
    LayeredAnimationPlayer _player;
};

}  // namespace SpriteAnimationsSystem
