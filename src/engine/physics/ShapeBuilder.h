#pragma once
// Engine-internal: turns collider settings into Box2D shapes in a body's frame. Every function
// checks its numbers and answers why it refuses ("" when it accepts), so no NaN, infinite or
// degenerate shape ever reaches the world.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::physics {

// x' = a x + c y + tx, y' = b x + d y + ty: a 2D affine map (rotation, scale, mirror, shear).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    // Lengths of the mapped unit axes.
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    float ScaleY() const { return std::sqrt(c * c + d * d); }
    bool IsFinite() const;
};

struct ShapeList {
    std::vector<b2PolygonShape> polygons;
    std::vector<b2CircleShape> circles;
    std::vector<b2EdgeShape> edges;
    void Clear() {
        polygons.clear();
        circles.clear();
        edges.clear();
    }
};

// Shapes smaller than this (area, radius, edge length) are refused as degenerate.
constexpr float kMinExtent = 1e-4f;

// A convex polygon of 3 to 8 points in any winding (a mirrored shape arrives clockwise).
std::string AddConvexPolygon(ShapeList& out, std::span<const Vec2> points);
// Any convex polygon: split into fans of at most 8 points.
std::string AddConvexPolygonAnySize(ShapeList& out, std::span<const Vec2> points);
std::string AddCircle(ShapeList& out, Vec2 center, float radius);
std::string AddEdge(ShapeList& out, Vec2 a, Vec2 b);
// The four corners of a local rectangle mapped by m.
std::string AddMappedBox(ShapeList& out, const Affine2& m, Vec2 center, Vec2 size);

// Box2D keeps a skin on polygons and edges; queries and trigger overlaps use the exact shapes.
b2DistanceProxy ExactProxy(const b2Shape& shape, int child);
bool ShapesOverlap(const b2Shape& a, int childA, const b2Transform& xa, const b2Shape& b, int childB,
                   const b2Transform& xb);
// The tight world box of one child shape.
b2AABB ExactAABB(const b2Shape& shape, int child, const b2Transform& xf);

// The tight world box around every child of the fixtures; false when there are none.
bool FixturesAABB(const std::vector<b2Fixture*>& fixtures, b2AABB& out);

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace engine::physics
