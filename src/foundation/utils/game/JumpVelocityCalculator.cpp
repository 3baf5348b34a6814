/*
 * Finds a launch speed from a jump height by energy balance.
 */
#include "foundation/utils/game/JumpVelocityCalculator.h"

#include <cmath>

namespace Utils {

float JumpVelocityCalculator::Calculate(float height, float gravity) {
    // The negated test also sends a NaN height to 0.
    if (!(height > 0)) return 0;
    return std::sqrt(2 * height * std::abs(gravity));
}

}  // namespace Utils
