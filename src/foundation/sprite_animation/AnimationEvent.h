#pragma once
// A kind of moment in a clip (a hit frame, a footstep, a throw). It holds nothing: code keeps the
// event it cares about in a field and compares the received one with it.

#include "engine/core/DataAsset.h"

namespace SpriteAnimationsSystem {

class AnimationEvent : public engine::DataAsset {};

}  // namespace SpriteAnimationsSystem
