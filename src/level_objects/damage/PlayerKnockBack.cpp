/*
 * Works out the knock-back force for a hero from the configured mode: a set direction, the
 * direction from this object's pivot to the hero, or that direction snapped to an axis.
 */
#include "level_objects/damage/PlayerKnockBack.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace Game::Gameplay::Common {

WOODHEW_TYPE(PlayerKnockBack, "Game.Gameplay.Common.PlayerKnockBack") {}
WOODHEW_ENUM(PlayerKnockBack::KnockBackModes, "Game.Gameplay.Common.PlayerKnockBack+KnockBackModes",
             {{"FixedDirection", 0}, {"RelativeToPivot", 1}, {"RelativeToPivotFourDirections", 2}, {"Disabled", 3}});

void PlayerKnockBack::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_knockBackMode", _knockBackMode);
    v.Field("_direction", _direction);
}

engine::Vec2 PlayerKnockBack::GetForce(const engine::Transform& player) const {
    // The direction is not normalised, so its length scales the force: (0, 1) gives 15 and (2, 0)
    // gives 30.
    if (_knockBackMode == KnockBackModes::FixedDirection) return _direction * Power;
    const engine::Vec3 v = player.position() - transform().position();
    const float length = v.Length();
    // A hero right on the pivot has no direction; the zero vector avoids dividing by zero.
    const engine::Vec2 u = length > 0.00001f ? engine::Vec2{v.x / length, v.y / length} : engine::Vec2{};
    if (_knockBackMode != KnockBackModes::RelativeToPivotFourDirections) return u * Power;
    // The sign along the chosen axis is kept, so the hero is pushed away from the hazard.
    if (std::abs(u.x) > std::abs(u.y)) return {std::copysign(Power, u.x), 0};
    // Ties go to the vertical axis, and a zero y pushes up. A hero offset by (3, 4) gets (0, 15),
    // one offset by (-4, 3) gets (-15, 0).
    return {0, u.y < 0 ? -Power : Power};
}

}  // namespace Game::Gameplay::Common
