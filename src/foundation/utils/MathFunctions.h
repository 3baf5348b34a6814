#pragma once
// Small arithmetic shared by the game: a linear remap and squared distances for range tests.

#include "engine/core/Math.h"

namespace QTools::Modules::Utils {

class MathFunctions {
public:
    // value taken from [a0, a1] to [b0, b1]; not clamped, so values outside extrapolate.
    static float Map(float value, float a0, float a1, float b0, float b1);
    static float DistanceSquared(engine::Vec3 a, engine::Vec3 b);
    static float DistanceSquared(engine::Vec2 a, engine::Vec2 b);
};

}  // namespace QTools::Modules::Utils
