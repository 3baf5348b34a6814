#pragma once
// The upward start speed that peaks at a height under constant gravity.

namespace Utils {

class JumpVelocityCalculator {
public:
    // sqrt(2 * height * |gravity|): the sign of gravity does not matter. 0 for a height at or
    // below 0 (a root of a negative number is no speed).
    static float Calculate(float height, float gravity);
};

}  // namespace Utils
