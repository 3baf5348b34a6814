/*
 * Steps one playing clip through its frames with a countdown timer. The two ThisFrame flags
 * describe only the latest Update, so they have to be read before the next one.
 */
#include "foundation/sprite_animation/AnimationPlaybackContext.h"

#include <stdexcept>

#include "engine/core/Time.h"

namespace SpriteAnimationsSystem {

float AnimationPlaybackContext::FrameTime(int frameIndex) const {
    // At 24 frames a second with 0.1 s extra, a frame lasts about 0.142 s.
    return 1.0f / static_cast<float>(Clip->FrameRate) + Clip->Frames[static_cast<size_t>(frameIndex)].AdditionalDuration;
}

bool AnimationPlaybackContext::Update() {
    // Cleared ahead of the early return, so a paused or completed context does not repeat its last
    // signals.
    AnimationFrameChangedThisFrame = false;
    ReachedEndOfLoopThisFrame = false;
    if (Completed || Paused) return false;
    FramesAnimationClip* clip = Clip.get();
    if (!clip) throw std::logic_error("The clip of a playing animation is gone");
    const int count = static_cast<int>(clip->Frames.size());
    if (count == 0) throw std::out_of_range("Animation clip \"" + clip->name() + "\" has no frames");

    if (!_alreadyUpdatedFirstTime) {
        // Frame 0 shows at once; no time is taken off in this update.
        CurrentFrameIndex = 0;
        NextFrameTimer = FrameTime(0);
        _alreadyUpdatedFirstTime = true;
    } else {
        NextFrameTimer -= UnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
        if (NextFrameTimer > 0) return false;
        ++CurrentFrameIndex;
        if (CurrentFrameIndex >= count) {
            ReachedEndOfLoopThisFrame = true;
            if (clip->Loop) {
                CurrentFrameIndex = 0;
            } else {
                Completed = true;
                // Steps back into range so CurrentFrame stays valid: with 3 frames the index goes
                // from 3 to 2. The update still returns true.
                CurrentFrameIndex = count - 1;
            }
        }
        NextFrameTimer = FrameTime(CurrentFrameIndex);
    }
    AnimationFrameChangedThisFrame = true;
    return true;
}

}  // namespace SpriteAnimationsSystem
