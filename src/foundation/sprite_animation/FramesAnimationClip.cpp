/*
 * Gives the clip's rate, loop flag and frames the field names through which a visitor reaches
 * them.
 */
#include "foundation/sprite_animation/FramesAnimationClip.h"

namespace SpriteAnimationsSystem {

WOODHEW_TYPE(FramesAnimationClip, "SpriteAnimationsSystem.FramesAnimationClip") {}

void FramesAnimationClip::Fields(engine::FieldVisitor& v) {
    v.Field("FrameRate", FrameRate);
    v.Field("Loop", Loop);
    v.Field("Frames", Frames);
}

}  // namespace SpriteAnimationsSystem
