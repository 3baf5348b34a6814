/*
 * Counts a timer down each frame and, when it runs out, refills the public buffer with a circle
 * query. Between checks readers see the last result, and just the first CollidersCount entries
 * belong to it.
 */
#include "hero/characters/CollidersDetector.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Game::Gameplay::Characters {

WOODHEW_TYPE(CollidersDetector, "Game.Gameplay.Characters.CollidersDetector") {}

void CollidersDetector::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_point", _point);
    v.Field("_radius", _radius);
    v.Field("_rate", _rate);
    v.Field("_layerMask", _layerMask);
}

void CollidersDetector::Update() {
    _nextCheckTimer -= engine::Time::DeltaTime();
    if (_nextCheckTimer > 0) return;
    auto* point = _point.get();
    if (point) {
        engine::QueryFilter filter;
        filter.layerMask = _layerMask;
        CollidersCount = engine::Physics2D::OverlapCircle(point->position().xy(), _radius, CollidersBuffer, filter);
    } else {
        // An unset point would make every check fail the same way; report nothing around it.
        CollidersCount = 0;
    }
    // A rate of 16 gives 0.0625 s. The timer is set, not added to, so a long frame causes one
    // query and no catching up.
    _nextCheckTimer = 1 / _rate;
}

}  // namespace Game::Gameplay::Characters
