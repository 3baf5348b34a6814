#pragma once
// One playing instance of a clip, made by the animators and handed to callers, who keep it to
// watch its progress, pause it or be told when it completes. Each Update advances at most one
// frame; the timer is set afresh on every frame change, so a frame stays on screen for a whole
// number of updates.

#include <functional>
#include <limits>

#include "engine/core/Ref.h"
#include "foundation/sprite_animation/FramesAnimationClip.h"

namespace SpriteAnimationsSystem {

class AnimationPlaybackContext {
public:
    explicit AnimationPlaybackContext(FramesAnimationClip* clip) : Clip(clip) {}

    engine::Ref<FramesAnimationClip> Clip;
    float NextFrameTimer = std::numeric_limits<float>::denorm_min();
    bool Paused = false;
    int CurrentFrameIndex = 0;
    bool Completed = false;
    std::function<void()> CompletedCallback;
    bool AnimationFrameChangedThisFrame = false;
    bool ReachedEndOfLoopThisFrame = false;
    bool EarlyCompletedFlag = false;
    bool UnscaledTime = false;

    // Advances by this frame's time; true when it showed a new frame. Throws for a clip without
    // frames (a designer fault).
    bool Update();
    const AnimationFrame& CurrentFrame() const { return Clip->Frames[static_cast<size_t>(CurrentFrameIndex)]; }

private:
    float FrameTime(int frameIndex) const;

    bool _alreadyUpdatedFirstTime = false;
};

}  // namespace SpriteAnimationsSystem
