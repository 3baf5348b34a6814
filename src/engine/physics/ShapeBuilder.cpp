/*
 * Builds Box2D shapes from plain points, radii and sizes, and measures placed shapes without
 * Box2D's skin. Mapped boxes and polygons of more than eight points end up in AddConvexPolygon, so
 * its winding, area and convexity checks cover them too. An accepted shape is appended to the
 * caller's ShapeList; a refusal comes back as a reason text. For overlap tests, ExactAABB gives
 * the box for a cheap first check and ShapesOverlap settles the pair by distance.
 */
#include "engine/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

bool Affine2::IsFinite() const {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) && std::isfinite(tx) &&
           std::isfinite(ty);
}

namespace {

bool AllFinite(std::span<const Vec2> points) {
    return std::all_of(points.begin(), points.end(), [](Vec2 p) { return math::IsFinite(p); });
}

// Shoelace sum: positive for counter-clockwise points, negative for clockwise. The box (0,0),
// (2,0), (2,1), (0,1) sums to 4 and gives 2.
float SignedArea(std::span<const Vec2> p) {
    float area = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

}  // namespace

std::string AddConvexPolygon(ShapeList& out, std::span<const Vec2> points) {
    const size_t n = points.size();
    // The upper bound also protects the fixed array p below, which has room for
    // b2_maxPolygonVertices points.
    if (n < 3 || n > b2_maxPolygonVertices) return "a polygon needs 3 to 8 points";
    if (!AllFinite(points)) return "a point is not a finite number";
    float area = SignedArea(points);
    // Written as a negated >= so that a NaN area, which finite but huge coordinates can produce,
    // is refused as well.
    if (!(std::abs(area) >= kMinExtent * kMinExtent)) return "the shape has no area (zero or negative size)";
    // Counter-clockwise order; a mirrored shape comes in clockwise.
    Vec2 p[b2_maxPolygonVertices];
    for (size_t i = 0; i < n; ++i) p[i] = area > 0 ? points[i] : points[n - 1 - i];
    for (size_t i = 0; i < n; ++i) {
        Vec2 e0 = p[(i + 1) % n] - p[i], e1 = p[(i + 2) % n] - p[(i + 1) % n];
        if (e0.Length() < kMinExtent) return "two points of the polygon coincide";
        // In counter-clockwise order each corner must turn left. A zero cross product passes, so a
        // point in the middle of a straight side is allowed: (0,0), (1,0), (2,0) gives 0.
        if (e0.x * e1.y - e0.y * e1.x < 0) return "the polygon is not convex";
    }
    // Set directly instead of through Box2D's hull, which welds close points and replaces a
    // degenerate result with a unit box.
    b2PolygonShape s;
    s.m_count = static_cast<int32>(n);
    b2Vec2 centroid(0, 0);
    float total = 0;
    for (size_t i = 0; i < n; ++i) {
        s.m_vertices[i] = ToB2(p[i]);
        b2Vec2 edge = ToB2(p[(i + 1) % n] - p[i]);
        // Turning the edge clockwise points it outward, given the counter-clockwise order: the
        // bottom edge (2,0) becomes (0,-2), then (0,-1).
        b2Vec2 normal(edge.y, -edge.x);
        normal.Normalize();
        s.m_normals[i] = normal;
        // Centroid by triangles from the first vertex.
        if (i >= 1 && i + 1 < n) {
            b2Vec2 a = ToB2(p[0]), b = ToB2(p[i]), c = ToB2(p[i + 1]);
            // Each triangle's center is weighted by its area. A 2 by 1 box at the origin has two
            // triangles of area 1 with centers (4/3, 1/3) and (2/3, 2/3), which average to (1,
            // 0.5).
            float t = 0.5f * b2Cross(b - a, c - a);
            total += t;
            centroid += t * (1.0f / 3.0f) * (a + b + c);
        }
    }
    s.m_centroid = (1.0f / total) * centroid;
    out.polygons.push_back(s);
    return {};
}

std::string AddConvexPolygonAnySize(ShapeList& out, std::span<const Vec2> points) {
    if (points.size() <= b2_maxPolygonVertices) return AddConvexPolygon(out, points);
    Vec2 fan[b2_maxPolygonVertices];
    // Each fan is point 0 plus up to seven consecutive points, and the step of six makes
    // neighbouring fans share a point so no gap opens. Twelve points give 0,1..7 and then 0,7..11.
    for (size_t start = 1; start + 1 < points.size(); start += b2_maxPolygonVertices - 2) {
        size_t count = std::min<size_t>(b2_maxPolygonVertices - 1, points.size() - start);
        fan[0] = points[0];
        for (size_t i = 0; i < count; ++i) fan[i + 1] = points[start + i];
        if (count + 1 < 3) break;
        if (auto why = AddConvexPolygon(out, std::span<const Vec2>(fan, count + 1)); !why.empty()) return why;
    }
    return {};
}

std::string AddCircle(ShapeList& out, Vec2 center, float radius) {
    if (!math::IsFinite(center) || !std::isfinite(radius)) return "the circle is not made of finite numbers";
    if (!(radius >= kMinExtent)) return "the radius is zero or negative";
    b2CircleShape s;
    s.m_p = ToB2(center);
    s.m_radius = radius;
    out.circles.push_back(s);
    return {};
}

std::string AddEdge(ShapeList& out, Vec2 a, Vec2 b) {
    if (!math::IsFinite(a) || !math::IsFinite(b)) return "an edge point is not a finite number";
    if ((b - a).Length() < kMinExtent) return {};  // a repeated point adds nothing
    b2EdgeShape s;
    s.SetTwoSided(ToB2(a), ToB2(b));
    out.edges.push_back(s);
    return {};
}

// The sign of the size is checked before mapping because two negative sides would turn the box
// half around and still form a valid polygon. A mirror in m only reverses the winding, which
// AddConvexPolygon undoes; a map that flattens the box is refused there for its area.
std::string AddMappedBox(ShapeList& out, const Affine2& m, Vec2 center, Vec2 size) {
    if (!math::IsFinite(size) || !math::IsFinite(center)) return "the size or offset is not a finite number";
    if (!(size.x > 0 && size.y > 0)) return "the size is zero or negative";
    Vec2 h = size * 0.5f;
    Vec2 corners[4] = {m.Apply(center + Vec2{-h.x, -h.y}), m.Apply(center + Vec2{h.x, -h.y}),
                       m.Apply(center + Vec2{h.x, h.y}), m.Apply(center + Vec2{-h.x, h.y})};
    return AddConvexPolygon(out, corners);
}

// A circle's radius is its real size and stays; on other shapes it is only the skin. The proxy
// points at the shape's own vertices, so the shape must outlive it.
b2DistanceProxy ExactProxy(const b2Shape& shape, int child) {
    b2DistanceProxy proxy;
    proxy.Set(&shape, child);
    if (shape.GetType() != b2Shape::e_circle) proxy.m_radius = 0;
    return proxy;
}

bool ShapesOverlap(const b2Shape& a, int childA, const b2Transform& xa, const b2Shape& b, int childB,
                   const b2Transform& xb) {
    b2DistanceInput input;
    input.proxyA = ExactProxy(a, childA);
    input.proxyB = ExactProxy(b, childB);
    input.transformA = xa;
    input.transformB = xb;
    input.useRadii = true;
    b2SimplexCache cache;
    // Box2D reads the cache as a starting guess, so it must be marked empty before the first use.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    // The small tolerance absorbs rounding, so shapes that just touch count as overlapping.
    return output.distance < 10.0f * b2_epsilon;
}

b2AABB ExactAABB(const b2Shape& shape, int child, const b2Transform& xf) {
    b2AABB box;
    switch (shape.GetType()) {
        case b2Shape::e_polygon: {
            auto& p = static_cast<const b2PolygonShape&>(shape);
            // The corners are transformed before taking the extremes, since rotation changes which
            // corner lies outermost.
            b2Vec2 lo = b2Mul(xf, p.m_vertices[0]), hi = lo;
            for (int32 i = 1; i < p.m_count; ++i) {
                b2Vec2 v = b2Mul(xf, p.m_vertices[i]);
                lo = b2Min(lo, v);
                hi = b2Max(hi, v);
            }
            box.lowerBound = lo;
            box.upperBound = hi;
            return box;
        }
        case b2Shape::e_edge: {
            auto& e = static_cast<const b2EdgeShape&>(shape);
            b2Vec2 v1 = b2Mul(xf, e.m_vertex1), v2 = b2Mul(xf, e.m_vertex2);
            box.lowerBound = b2Min(v1, v2);
            box.upperBound = b2Max(v1, v2);
            return box;
        }
        default:
            // A circle's box is its center plus and minus the radius, with no skin to leave out.
            shape.ComputeAABB(&box, xf, child);
            return box;
    }
}

bool FixturesAABB(const std::vector<b2Fixture*>& fixtures, b2AABB& out) {
    bool any = false;
    out.lowerBound.SetZero();
    out.upperBound.SetZero();
    for (const b2Fixture* f : fixtures)
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB b = ExactAABB(*f->GetShape(), i, f->GetBody()->GetTransform());
            // The first box replaces the zero box instead of joining it; otherwise fixtures near
            // (10,10) would get a box reaching back to the origin.
            if (any) out.Combine(b);
            else out = b;
            any = true;
        }
    return any;
}

}  // namespace engine::physics
