/*
 * Answers from a single physics query per call whether the space around the probe point is free,
 * and remembers nothing between calls.
 */
#include "hero/woodhew/WoodhewStandUpDetector.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics2D.h"

namespace Game::Gameplay::Characters::Woodhew {

WOODHEW_TYPE(WoodhewStandUpDetector, "Game.Gameplay.Characters.Woodhew.WoodhewStandUpDetector") {}

namespace {
// Shared by every hero: queries run one at a time on the main thread.
engine::Physics2D::ColliderBuffer gColliders;
}  // namespace

void WoodhewStandUpDetector::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_standUpCheckPoint", _standUpCheckPoint);
    v.Field("_standUpCheckRadius", _standUpCheckRadius);
    v.Field("_standUpLayerMask", _standUpLayerMask);
}

bool WoodhewStandUpDetector::CanStandUp() const {
    const engine::Transform* point = _standUpCheckPoint.get();
    // A hero without a probe point is never kept ducking by this check.
    if (!point) return true;
    engine::QueryFilter filter;
    filter.layerMask = _standUpLayerMask;
    // Only the count is used, so what the query leaves in the shared buffer may be overwritten by
    // the next one.
    return engine::Physics2D::OverlapCircle(point->position().xy(), _standUpCheckRadius, gColliders, filter) == 0;
}

}  // namespace Game::Gameplay::Characters::Woodhew
