/*
 * Recomputes the local scale from the parents' current scale each time LateUpdate runs, so it
 * follows parents that change.
 */
#include "foundation/utils/game/FixedGlobalScale.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace Utils {

WOODHEW_TYPE(FixedGlobalScale, "Utils.FixedGlobalScale") {}

void FixedGlobalScale::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_scale", _scale);
}

void FixedGlobalScale::LateUpdate() {
    engine::Transform& t = transform();
    // With a local scale of 1, lossyScale gives the parents' share alone. Under a parent scaled by
    // 2, a `_scale` of 1 becomes a local 0.5.
    t.SetLocalScale({1, 1, 1});
    engine::Vec3 world = t.lossyScale();
    t.SetLocalScale({_scale.x / world.x, _scale.y / world.y, _scale.z / world.z});
}

}  // namespace Utils
