/*
 * Converts vectors component by component and thins point lists by comparing pairs, so the cost of
 * thinning grows with the square of the list's length. The methods keep no state.
 */
#include "foundation/utils/VectorUtils.h"

#include <cmath>

namespace QTools::Modules::Utils {

engine::Vec2 VectorUtils::ToVector2(engine::Vec3 v) { return {v.x, v.y}; }

engine::Vec3 VectorUtils::ToVector3(engine::Vec2 v, float zComponent) { return {v.x, v.y, zComponent}; }

// Rounding is towards positive infinity: 1.2 becomes 2 and -1.2 becomes -1.
engine::Vec3Int VectorUtils::ToVector3Int(engine::Vec3 v) {
    return {static_cast<int>(std::ceil(v.x)), static_cast<int>(std::ceil(v.y)), static_cast<int>(std::ceil(v.z))};
}

engine::Vec3 VectorUtils::ToVector3(engine::Vec3Int v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

// Read the returned reference, not `result`: for a short list `result` is left untouched and the
// reference is to `points`, which must then outlive it.
const std::vector<engine::Vec3>& VectorUtils::RemoveSimilarPoints(const std::vector<engine::Vec3>& points,
                                                                   float epsilon, std::vector<engine::Vec3>& result) {
    if (points.size() <= 1) return points;
    result = points;
    auto near = [epsilon](engine::Vec3 a, engine::Vec3 b) {
        return std::abs(a.x - b.x) < epsilon && std::abs(a.y - b.y) < epsilon && std::abs(a.z - b.z) < epsilon;
    };
    // Going from the back, an erase shifts just the points already checked, and each point is
    // compared with earlier ones that are still in place. Nearness chains: with epsilon 1 and x
    // values 0, 0.6 and 1.2, the last goes because of 0.6, then 0.6 goes because of 0, leaving 0
    // alone.
    for (size_t i = result.size() - 1; i >= 1; --i) {
        for (size_t j = 0; j < i; ++j) {
            if (near(result[i], result[j])) {
                result.erase(result.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
    return result;
}

// Returning by value copies the points out before the local list is gone.
std::vector<engine::Vec3> VectorUtils::RemoveSimilarPoints(const std::vector<engine::Vec3>& points, float epsilon) {
    std::vector<engine::Vec3> result;
    return RemoveSimilarPoints(points, epsilon, result);
}

}  // namespace QTools::Modules::Utils
