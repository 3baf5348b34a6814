#pragma once
// A clip of whole sprites shown in turn at a frame rate, looping or not.

#include <vector>

#include "engine/core/DataAsset.h"
#include "foundation/sprite_animation/AnimationFrame.h"

namespace SpriteAnimationsSystem {

class FramesAnimationClip : public engine::DataAsset {
public:
    int FrameRate = 24;
    bool Loop = true;
    std::vector<AnimationFrame> Frames;

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace SpriteAnimationsSystem
