#pragma once
// One layer of a layered animator: a first-in first-out queue of playback contexts, of which
// only the head plays.

#include <deque>
#include <memory>

#include "foundation/sprite_animation/AnimationPlaybackContext.h"

namespace SpriteAnimationsSystem {

class AnimationsLayer {
public:
    std::deque<std::shared_ptr<AnimationPlaybackContext>> AnimationsQueue;

    // The head context, or none when the layer is empty.
    std::shared_ptr<AnimationPlaybackContext> GetPlaybackContext() const {
        return AnimationsQueue.empty() ? nullptr : AnimationsQueue.front();
    }
};

}  // namespace SpriteAnimationsSystem
