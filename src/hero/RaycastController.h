#pragma once
// The base of everything that moves by casting rays from the edges of its box collider instead of
// being simulated: the character motor, and platforms that look for their passengers. It keeps the
// four corners of the box, shrunk by the skin width, from which the fans of rays start.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider2D;
}

namespace Game::Gameplay {

class RaycastController : public engine::Behaviour {
public:
    // Corners of the collider's world bounds shrunk by the skin width on every side.
    class RaycastsOrigins {
    public:
        engine::Vec2 UpLeft;
        engine::Vec2 DownLeft;
        engine::Vec2 UpRight;
        engine::Vec2 DownRight;

        void Recalculate(const engine::BoxCollider2D& boxCollider, float skinWidth);
    };

    engine::BoxCollider2D* BoxCollider() const { return _boxCollider2D.get(); }
    int32_t VerticalRaycasts() const { return _verticalRaycasts; }
    int32_t HorizontalRaycasts() const { return _horizontalRaycasts; }
    float SkinWidth() const { return _skinWidth; }
    const RaycastsOrigins& Origins() const { return _origins; }

    // Follows the object and any change of the collider's size or offset; throws when the
    // collider is not set.
    void RecalculateRaycastsOrigins();

    void Fields(engine::FieldVisitor& v) override;

protected:
    // Origin of ray `index` of a fan of `intervals` intervals from start to end (intervals + 1 rays).
    static engine::Vec2 FanPoint(engine::Vec2 start, engine::Vec2 end, int32_t index, int32_t intervals);
    // Rays in such a fan: none for a negative count, the one ray from the start for 0.
    static int32_t FanRays(int32_t intervals) { return intervals >= 0 ? intervals + 1 : 0; }

private:
    engine::Ref<engine::BoxCollider2D> _boxCollider2D;
    int32_t _verticalRaycasts = 8;
    int32_t _horizontalRaycasts = 8;
    float _skinWidth = 0.015f;
    RaycastsOrigins _origins;
};

}  // namespace Game::Gameplay
