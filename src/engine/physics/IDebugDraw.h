#pragma once
// Where debug shapes go: the render layer implements this; physics draws its colliders through it.

#include <span>

#include "engine/core/Math.h"

namespace engine {

class IDebugDraw {
public:
    virtual ~IDebugDraw() = default;
    // A closed outline through the points, in world units.
    virtual void DrawPolygon(std::span<const Vec2> points, Color color) = 0;
    virtual void DrawCircle(Vec2 center, float radius, Color color) = 0;
    virtual void DrawSegment(Vec2 a, Vec2 b, Color color) = 0;
};

}  // namespace engine
