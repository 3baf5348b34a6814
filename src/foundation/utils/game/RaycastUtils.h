#pragma once
// Ray-hit tests shared by the level pieces.

namespace engine {
struct RaycastHit2D;
}

namespace Utils {

class RaycastUtils {
public:
    // True when the hit's fraction is exactly 0: the ray started inside the collider it reports.
    static bool IsRaycastHitInsideCollider(const engine::RaycastHit2D& hit);
};

}  // namespace Utils
