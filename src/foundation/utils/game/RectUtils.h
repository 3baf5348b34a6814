#pragma once
// Overlap of two boxes given as centre (the rect's x, y) and size.

#include "engine/core/Math.h"

namespace Utils {

class RectUtils {
public:
    // Strict on both axes: boxes that only touch do not intersect.
    static bool IntersectWithRect(const engine::Rect& a, const engine::Rect& b);
};

}  // namespace Utils
