#pragma once
// Conversions between the vector types, and thinning of point lists.

#include <vector>

#include "engine/core/Math.h"

namespace QTools::Modules::Utils {

class VectorUtils {
public:
    static engine::Vec2 ToVector2(engine::Vec3 v);
    static engine::Vec3 ToVector3(engine::Vec2 v, float zComponent = 0);
    // Each component rounded up.
    static engine::Vec3Int ToVector3Int(engine::Vec3 v);
    static engine::Vec3 ToVector3(engine::Vec3Int v);

    // Drops every point closer than epsilon in each of x, y and z (strictly) to an earlier point, so
    // the earliest of each group of near points survives. Fewer than two points: `points` itself.
    static const std::vector<engine::Vec3>& RemoveSimilarPoints(const std::vector<engine::Vec3>& points,
                                                                 float epsilon, std::vector<engine::Vec3>& result);
    static std::vector<engine::Vec3> RemoveSimilarPoints(const std::vector<engine::Vec3>& points, float epsilon);
};

}  // namespace QTools::Modules::Utils
