/*
 * Tests box overlap by comparing centre distances with sizes, one axis at a time.
 */
#include "foundation/utils/game/RectUtils.h"

#include <cmath>

namespace Utils {

// Widths 4 and 2 overlap on x while the centres are less than 3 apart.
bool RectUtils::IntersectWithRect(const engine::Rect& a, const engine::Rect& b) {
    return std::abs(a.x - b.x) * 2 < a.width + b.width && std::abs(a.y - b.y) * 2 < a.height + b.height;
}

}  // namespace Utils
