/*
 * Stateless float arithmetic; both distance overloads skip the square root, so compare their
 * results with a squared range.
 */
#include "foundation/utils/MathFunctions.h"

namespace QTools::Modules::Utils {

// a0 and a1 must differ, as their difference is the divisor. Map(5, 0, 10, 100, 200) gives 0.5 *
// 100 + 100 = 150.
float MathFunctions::Map(float value, float a0, float a1, float b0, float b1) {
    return (value - a0) / (a1 - a0) * (b1 - b0) + b0;
}

float MathFunctions::DistanceSquared(engine::Vec3 a, engine::Vec3 b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

float MathFunctions::DistanceSquared(engine::Vec2 a, engine::Vec2 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace QTools::Modules::Utils
