/*
 * Ties the AnimationEvent class to its full type name, nothing more.
 */
#include "foundation/sprite_animation/AnimationEvent.h"

#include "engine/core/TypeRegistry.h"

namespace SpriteAnimationsSystem {

WOODHEW_TYPE(AnimationEvent, "SpriteAnimationsSystem.AnimationEvent") {}

}  // namespace SpriteAnimationsSystem
