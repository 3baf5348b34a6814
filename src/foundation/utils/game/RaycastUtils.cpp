/*
 * Classifies a ray hit by its fraction alone, without looking at the collider.
 */
#include "foundation/utils/game/RaycastUtils.h"

#include "engine/physics/Physics2D.h"

namespace Utils {

bool RaycastUtils::IsRaycastHitInsideCollider(const engine::RaycastHit2D& hit) { return hit.fraction == 0; }

}  // namespace Utils
