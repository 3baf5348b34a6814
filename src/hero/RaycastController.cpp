/*
 * Supplies the geometry for ray fans: it reads the collider's world bounds, pulls the corners
 * inwards and spaces the ray origins evenly between two of them. The corners are stored, not live,
 * so a subclass must recalculate them before casting once the object has moved.
 */
#include "hero/RaycastController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"

namespace Game::Gameplay {

WOODHEW_TYPE(RaycastController, "Game.Gameplay.RaycastController") {}

void RaycastController::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_boxCollider2D", _boxCollider2D);
    v.Field("_verticalRaycasts", _verticalRaycasts);
    v.Field("_horizontalRaycasts", _horizontalRaycasts);
    v.Field("_skinWidth", _skinWidth);
}

// Bounds from 0 to 1 with a skin of 0.015 give corners at 0.015 and 0.985. A box narrower than two
// skin widths would swap its sides.
void RaycastController::RaycastsOrigins::Recalculate(const engine::BoxCollider2D& boxCollider, float skinWidth) {
    const engine::Bounds bounds = boxCollider.bounds();
    const float minX = bounds.min().x + skinWidth;
    const float maxX = bounds.max().x - skinWidth;
    const float minY = bounds.min().y + skinWidth;
    const float maxY = bounds.max().y - skinWidth;
    UpLeft = {minX, maxY};
    DownLeft = {minX, minY};
    UpRight = {maxX, maxY};
    DownRight = {maxX, minY};
}

void RaycastController::RecalculateRaycastsOrigins() {
    const engine::BoxCollider2D* box = _boxCollider2D.get();
    if (!box)
        throw std::logic_error(TypeName() + " on '" + gameObject().name() + "': _boxCollider2D is not set");
    _origins.Recalculate(*box, _skinWidth);
}

// With 8 intervals, index 2 lies a quarter of the way along and index 8 exactly on `end`.
engine::Vec2 RaycastController::FanPoint(engine::Vec2 start, engine::Vec2 end, int32_t index, int32_t intervals) {
    // With no interval the fan is the single ray from its start (i / 0 would be no number at all).
    const float t = intervals > 0 ? std::clamp(static_cast<float>(index) / static_cast<float>(intervals), 0.0f, 1.0f) : 0.0f;
    return start + (end - start) * t;
}

}  // namespace Game::Gameplay
