#pragma once
// The playback shared by the layered animators (world sprites and UI images): layers of queued
// contexts where the highest layer with something queued plays and the lower ones stand still.
// The animators differ only in what a new frame does and in two rules of SetAnimation.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/sprite_animation/AnimationsLayer.h"

namespace SpriteAnimationsSystem {

class LayeredAnimationPlayer {
public:
    // How SetAnimation treats the clip already at the layer's head, and the context it replaces.
    struct SetRules {
        bool returnPlayingWhenSame = true;   // else none
        bool markReplacedEarlyCompleted = true;
    };

    // Replaces the layers with that many empty ones.
    void Reset(int layers);
    int LayersCount() const { return static_cast<int>(_layers.size()); }
    bool Initialized() const { return _initialized; }

    // Throw std::out_of_range for a layer outside the layers, std::invalid_argument for no clip.
    std::shared_ptr<AnimationPlaybackContext> Set(int layer, FramesAnimationClip* clip, bool forceRestartIfAlreadyPlaying,
                                                  SetRules rules);
    std::shared_ptr<AnimationPlaybackContext> Add(int layer, FramesAnimationClip* clip);
    void Clear(int layer);
    void ClearAll();
    // The head of the highest layer with a queued context, or none.
    std::shared_ptr<AnimationPlaybackContext> Current() const;

    // One frame: advances the playing head (its UnscaledTime taken from `unscaledTime` when
    // given), calls onNewFrame when it showed a new frame, and removes it once completed,
    // running its completion callback.
    void Tick(const std::function<void(AnimationPlaybackContext&)>& onNewFrame, std::optional<bool> unscaledTime = {});

    // Clip pools: the first clip whose asset name is exactly `name`, or none; the second form logs
    // "Couldn't find animation clip "<name>" in animations clips pool." when there is none.
    static FramesAnimationClip* FindClip(const std::vector<engine::Ref<FramesAnimationClip>>& pool, std::string_view name);
    static FramesAnimationClip* FindClipOrLog(const std::vector<engine::Ref<FramesAnimationClip>>& pool,
                                              std::string_view name);

private:
    void CheckLayer(int layer) const;
    int TopLayer() const;

    std::vector<AnimationsLayer> _layers;
    bool _initialized = false;
};

}  // namespace SpriteAnimationsSystem
