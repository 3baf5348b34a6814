/*
 * Answers ray, sweep and overlap queries against the single PhysicsWorld and forwards settings to
 * it. A query syncs the world, refuses unusable input, lets the Box2D broadphase name fixtures by
 * bounding box, filters them through Accepts and confirms them with an exact shape test. Rays run
 * through WalkRay, box and circle casts through Cast, overlaps through QueryArea and Deliver.
 * Equal distances and overlap results are ordered by InstanceId, so the broadphase's own order
 * does not reach the caller. The overlap list and the hit list of RaycastNonAlloc are static, so a
 * query must finish before the next one of its kind starts.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

using physics::FromB2;
using physics::PhysicsWorld;
using physics::ToB2;

namespace {

// Serves two limits: PrepareRay refuses directions no longer than this, and WalkRay turns shorter
// rays into a point query.
constexpr float kMinLength = 1e-6f;

// Shared by all queries, so layer, trigger and ignore rules are the same for rays, casts and
// overlaps.
bool Accepts(const Collider2D& c, const QueryFilter& f) {
    if (!f.layerMask.Contains(c.gameObject().layer())) return false;
    if (!f.includeTriggers && c.isTrigger()) return false;
    if (f.ignore && c.transform().IsChildOf(f.ignore->transform())) return false;
    return true;
}

// InstanceId stands for creation order here. Deliver, Better and the hit sort all break ties with
// it.
bool OlderThan(const Collider2D* a, const Collider2D* b) { return a->InstanceId() < b->InstanceId(); }

// Nearest-first candidate: a smaller fraction wins, then the older collider.
bool Better(float fraction, const Collider2D* c, const RaycastHit2D& best) {
    if (!best.collider) return true;
    if (fraction != best.fraction) return fraction < best.fraction;
    return OlderThan(c, best.collider);
}

// Ray, origin, unit direction and length of a query; false when there is nothing to cast.
bool PrepareRay(Vec2 origin, Vec2 direction, float distance, Vec2& dir, float& length) {
    // An infinite distance passes, because the clamp below cuts it to kMaxDistance. NaN has to be
    // stopped here, since a clamp would let it through.
    if (!math::IsFinite(origin) || !math::IsFinite(direction) || std::isnan(distance)) return false;
    float len = direction.Length();
    // A zero direction cannot be normalised. The negated comparison also refuses a NaN length.
    if (!(len > kMinLength)) return false;
    dir = direction / len;
    // A negative distance becomes 0, so -5 asks only about shapes at the origin.
    length = std::clamp(distance, 0.0f, Physics2D::kMaxDistance);
    return true;
}

// Walks the broadphase along a ray. A shape that holds the origin is a hit at fraction 0.
template <class OnHit>
struct RayWalk {
    const b2BroadPhase& broadPhase;
    b2Vec2 origin;
    const QueryFilter& filter;
    OnHit onHit;  // (collider, fraction, normal) -> new clip fraction

    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        Collider2D* c = PhysicsWorld::ColliderOf(f);
        // Returning the current maxFraction leaves the ray as long as it was, so a skipped shape
        // neither shortens nor ends the walk.
        if (!c || !Accepts(*c, filter)) return input.maxFraction;
        const b2Transform& xf = f->GetBody()->GetTransform();
        const b2Shape* shape = f->GetShape();
        // Box2D's own ray cast reports no hit for a ray that starts inside a polygon or circle, so
        // this test must come first. The zero normal tells MakeHit that the ray began inside.
        if (shape->TestPoint(xf, origin)) return onHit(c, 0.0f, b2Vec2(0, 0));
        b2RayCastOutput out;
        // The fraction is measured along the full p1 to p2 segment even after the ray has been
        // clipped, so fractions from different shapes can be compared.
        if (shape->RayCast(&out, input, xf, proxy->childIndex)) return onHit(c, out.fraction, out.normal);
        return input.maxFraction;
    }
};

// Calls onHit for the accepted shapes along the ray, in broadphase order and possibly several
// times for one collider. The callback must pick, merge or sort the hits itself.
template <class OnHit>
void WalkRay(Vec2 origin, Vec2 dir, float length, const QueryFilter& filter, OnHit onHit) {
    PhysicsWorld& w = PhysicsWorld::Get();
    RayWalk<OnHit> walk{w.broadPhase(), ToB2(origin), filter, onHit};
    // A ray this short gives the broadphase no usable direction, so the origin is looked up as a
    // point instead. Edges are not found this way, because they hold no point.
    if (length < kMinLength) {
        // No length: only what holds the origin.
        struct PointQuery {
            RayWalk<OnHit>& walk;
            bool QueryCallback(int32 proxyId) {
                auto* proxy = static_cast<b2FixtureProxy*>(walk.broadPhase.GetUserData(proxyId));
                Collider2D* c = PhysicsWorld::ColliderOf(proxy->fixture);
                // The broadphase matches bounding boxes, which may be larger than the shape, so
                // only TestPoint settles whether the origin is inside.
                if (c && Accepts(*c, walk.filter) &&
                    proxy->fixture->GetShape()->TestPoint(proxy->fixture->GetBody()->GetTransform(), walk.origin))
                    walk.onHit(c, 0.0f, b2Vec2(0, 0));
                // True keeps the query going, because several shapes may hold the same point.
                return true;
            }
        } query{walk};
        b2AABB box{walk.origin, walk.origin};
        w.broadPhase().Query(&query, box);
        return;
    }
    b2RayCastInput input;
    input.p1 = ToB2(origin);
    input.p2 = ToB2(origin + dir * length);
    input.maxFraction = 1;
    w.broadPhase().RayCast(&walk, input);
}

// Turns a fraction of the ray into world values: fraction 0.25 on a length of 8 gives distance 2
// and a point 2 units along dir. Cast replaces the point afterwards.
RaycastHit2D MakeHit(Collider2D* c, float fraction, b2Vec2 normal, Vec2 origin, Vec2 dir, float length) {
    RaycastHit2D h;
    h.collider = c;
    h.fraction = fraction;
    h.distance = fraction * length;
    h.point = origin + dir * h.distance;
    h.centroid = h.point;
    // Fraction 0 with a zero normal means the query started inside or touching, where no surface
    // was crossed, so the normal faces back along the ray. A real normal at fraction 0 is kept.
    h.normal = fraction == 0 && normal.LengthSquared() == 0 ? -dir : FromB2(normal);
    return h;
}

// Fills results from the scratch list in overlap order (oldest collider first).
int Deliver(std::vector<Collider2D*>& found, std::span<Collider2D*> results) {
    // Sorting puts repeats of one collider next to each other, which std::unique needs. A collider
    // repeats when more than one of its shapes overlaps.
    std::sort(found.begin(), found.end(), OlderThan);
    found.erase(std::unique(found.begin(), found.end()), found.end());
    // The cut comes after the sort, so 5 colliders in a buffer of 3 leave the 3 oldest and the
    // answer is 3.
    size_t n = std::min(found.size(), results.size());
    std::copy_n(found.begin(), n, results.begin());
    return static_cast<int>(n);
}

template <class Test>
struct AreaQuery {
    const b2BroadPhase& broadPhase;
    const QueryFilter& filter;
    // The collider whose own shapes are being tested, or null when the query shape belongs to no
    // collider.
    const Collider2D* exclude;
    Test test;  // (fixture, child) -> overlaps
    std::vector<Collider2D*>& found;
    bool QueryCallback(int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
        Collider2D* c = PhysicsWorld::ColliderOf(proxy->fixture);
        // The exact test is the costliest step and runs last, on fixtures that passed the other
        // checks.
        if (c && c != exclude && Accepts(*c, filter) && test(*proxy->fixture, proxy->childIndex)) found.push_back(c);
        return true;
    }
};

// Keeps its capacity between queries to avoid allocating each time. The reference is emptied by
// the next call, so the results must be delivered before another overlap query begins.
std::vector<Collider2D*>& Scratch() {
    static std::vector<Collider2D*> found;
    found.clear();
    return found;
}

// The box only narrows the search and must enclose the whole tested area; anything outside it is
// never offered to the test.
template <class Test>
void QueryArea(const b2AABB& box, const QueryFilter& filter, const Collider2D* exclude, Test test,
               std::vector<Collider2D*>& found) {
    PhysicsWorld& w = PhysicsWorld::Get();
    AreaQuery<Test> q{w.broadPhase(), filter, exclude, test, found};
    w.broadPhase().Query(&q, box);
}

int OverlapShape(const b2Shape& shape, std::span<Collider2D*> results, const QueryFilter& filter) {
    // The query shape is already built in world coordinates, so its transform has to be the
    // identity.
    const b2Transform identity = [] {
        b2Transform t;
        t.SetIdentity();
        return t;
    }();
    auto& found = Scratch();
    QueryArea(physics::ExactAABB(shape, 0, identity), filter, nullptr,
              [&](b2Fixture& f, int child) {
                  return physics::ShapesOverlap(*f.GetShape(), child, f.GetBody()->GetTransform(), shape, 0, identity);
              },
              found);
    return Deliver(found, results);
}

// Takes full side lengths and degrees, while SetAsBox wants half sides and radians: size (4, 2) at
// 90 degrees becomes half sides 2 and 1, turned by pi/2. On false the box is not set and the
// caller answers with no result.
bool MakeBox(Vec2 center, Vec2 size, float angle, b2PolygonShape& box) {
    if (!math::IsFinite(center) || !math::IsFinite(size) || !std::isfinite(angle)) return false;
    if (!(size.x > 0 && size.y > 0)) return false;
    box.SetAsBox(size.x * 0.5f, size.y * 0.5f, ToB2(center), angle * kDeg2Rad);
    return true;
}

// Refuses a zero or negative radius, so a point lookup has to go through OverlapPoint.
bool MakeCircle(Vec2 center, float radius, b2CircleShape& circle) {
    if (!math::IsFinite(center) || !std::isfinite(radius) || !(radius > 0)) return false;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    return true;
}

// Sweeps a shape (given at its start, in world space) and reports the nearest accepted collider.
// Each step moves the shape up to the plane that separates it from the target, so it never passes
// through and ends touching to within the tolerance.
RaycastHit2D Cast(const b2Shape& shape, Vec2 center, Vec2 dir, float length, const QueryFilter& filter) {
    // The gap, in world units, at or below which the moving shape counts as touching.
    constexpr float kTouch = 2e-5f;
    b2Transform identity;
    identity.SetIdentity();
    b2AABB start = physics::ExactAABB(shape, 0, identity);
    b2AABB swept = start;
    b2Vec2 move = ToB2(dir * length);
    // The shape moves straight without turning, so the box around its start and end encloses every
    // position between. A start box from (0, 0) to (1, 1) moved by (3, 0) gives (0, 0) to (4, 1).
    swept.Combine(b2AABB{start.lowerBound + move, start.upperBound + move});
    struct Candidate {
        b2Fixture* fixture;
        int child;
    };
    std::vector<Candidate> candidates;
    struct Collect {
        const b2BroadPhase& broadPhase;
        const QueryFilter& filter;
        std::vector<Candidate>& out;
        bool QueryCallback(int32 proxyId) {
            auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
            Collider2D* c = PhysicsWorld::ColliderOf(proxy->fixture);
            if (c && Accepts(*c, filter)) out.push_back({proxy->fixture, proxy->childIndex});
            return true;
        }
    } collect{PhysicsWorld::Get().broadPhase(), filter, candidates};
    // The swept box also covers corners that a diagonal move never reaches; the loop below drops
    // those candidates.
    PhysicsWorld::Get().broadPhase().Query(&collect, swept);

    RaycastHit2D best;
    for (const Candidate& k : candidates) {
        Collider2D* c = PhysicsWorld::ColliderOf(k.fixture);
        b2DistanceInput in;
        in.proxyA = physics::ExactProxy(*k.fixture->GetShape(), k.child);
        in.proxyB = physics::ExactProxy(shape, 0);
        in.transformA = k.fixture->GetBody()->GetTransform();
        in.transformB = identity;
        // Measures the gap between the rounded surfaces, so a circle stops at its rim and not at
        // its centre.
        in.useRadii = true;
        // The part of the move done so far, from 0 to 1. It becomes the hit's fraction.
        float t = 0;
        b2Vec2 normal(0, 0), point = ToB2(center);
        bool hit = false;
        // The limit bounds the work on one candidate. Parallel faces usually need two rounds, one
        // to advance and one to confirm the touch.
        for (int iter = 0; iter < 32; ++iter) {
            in.transformB.p = t * move;
            b2SimplexCache cache;
            // b2Distance reads the cache as a starting guess, so the count must be cleared to make
            // it start afresh.
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &in);
            // A touch in the first round leaves t at 0 and the normal at zero, which MakeHit reads
            // as a start inside or touching.
            if (out.distance <= kTouch) {
                hit = true;
                point = out.pointA;
                break;
            }
            b2Vec2 n = (1.0f / out.distance) * (out.pointA - out.pointB);  // from the cast shape to the target
            // How far the full move would carry the shape along n. With a gap of 2 and a move of 8
            // straight at the target, approach is 8 and t grows by 2 / 8 = 0.25.
            float approach = b2Dot(n, move);
            // The shape slides along the separating plane or moves away from it, so it can never
            // reach this convex target. This also catches a zero move before the division below.
            if (approach <= 0) break;
            // Kept from the round before the touch, because at the touch the gap may be 0 and give
            // no direction. It points from the target back to the cast shape.
            normal = -n;
            t += out.distance / approach;
            // The plane would be reached only beyond the end of the move.
            if (t > 1) break;
        }
        // A collider with several shapes appears once per shape, and Better keeps the earliest
        // touch among them.
        if (!hit || !Better(t, c, best)) continue;
        best = MakeHit(c, t, normal, center, dir, length);
        // MakeHit placed the point on the path of the centre; the contact point from b2Distance
        // replaces it.
        best.point = FromB2(point);
        best.centroid = center + dir * best.distance;
    }
    return best;
}

}  // namespace

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? PhysicsWorld::BodyOf(*collider) : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }

// --- ray casts ---

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter) {
    PhysicsWorld::Get().Sync();
    Vec2 dir;
    float length;
    if (!PrepareRay(origin, direction, distance, dir, length)) return {};
    RaycastHit2D best;
    // Shapes arrive in no order of distance, so each better hit shortens the ray: after a hit at
    // 0.4, later shapes are tested only up to 0.4. Box2D ends the walk when 0 is returned, hence
    // the smallest positive float in its place.
    WalkRay(origin, dir, length, filter, [&](Collider2D* c, float fraction, b2Vec2 normal) {
        if (Better(fraction, c, best)) best = MakeHit(c, fraction, normal, origin, dir, length);
        // Clip the ray at the best hit; a hit at the origin still lets other shapes there be seen.
        return std::max(best.fraction, std::numeric_limits<float>::min());
    });
    return best;
}

int Physics2D::RaycastNonAlloc(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results, float distance,
                               const QueryFilter& filter) {
    PhysicsWorld::Get().Sync();
    Vec2 dir;
    float length;
    if (!PrepareRay(origin, direction, distance, dir, length)) return 0;
    static std::vector<RaycastHit2D> hits;
    hits.clear();
    WalkRay(origin, dir, length, filter, [&](Collider2D* c, float fraction, b2Vec2 normal) {
        // A collider with several shapes reports once for each. One entry per collider stays, at
        // its nearest fraction: shapes at 0.6 and 0.3 leave 0.3.
        auto it = std::find_if(hits.begin(), hits.end(), [&](const RaycastHit2D& h) { return h.collider == c; });
        if (it == hits.end()) hits.push_back(MakeHit(c, fraction, normal, origin, dir, length));
        else if (fraction < it->fraction) *it = MakeHit(c, fraction, normal, origin, dir, length);
        // Keeps the ray at full length, since the farther colliders are wanted too.
        return 1.0f;
    });
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return OlderThan(a.collider, b.collider);
    });
    // The cut follows the sort, so a small buffer receives the nearest hits.
    size_t n = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), n, results.begin());
    return static_cast<int>(n);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter) {
    // One slot per collider is enough, because RaycastNonAlloc writes at most one hit for each;
    // the resize then trims the unused ones.
    std::vector<RaycastHit2D> out(PhysicsWorld::Get().colliders().size());
    out.resize(static_cast<size_t>(RaycastNonAlloc(origin, direction, out, distance, filter)));
    return out;
}

RaycastHit2D Physics2D::BoxCast(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance,
                                const QueryFilter& filter) {
    PhysicsWorld::Get().Sync();
    Vec2 dir;
    float length;
    b2PolygonShape box;
    // Both helpers must succeed before Cast runs, as they fill dir, length and the box. A distance
    // of 0 is valid and finds only what the box touches at its start.
    if (!PrepareRay(center, direction, distance, dir, length) || !MakeBox(center, size, angle, box)) return {};
    return Cast(box, center, dir, length, filter);
}

RaycastHit2D Physics2D::CircleCast(Vec2 center, float radius, Vec2 direction, float distance,
                                   const QueryFilter& filter) {
    PhysicsWorld::Get().Sync();
    Vec2 dir;
    float length;
    b2CircleShape circle;
    if (!PrepareRay(center, direction, distance, dir, length) || !MakeCircle(center, radius, circle)) return {};
    return Cast(circle, center, dir, length, filter);
}

// --- overlaps ---

int Physics2D::OverlapPoint(Vec2 point, std::span<Collider2D*> results, const QueryFilter& filter) {
    PhysicsWorld::Get().Sync();
    if (!math::IsFinite(point)) return 0;
    auto& found = Scratch();
    b2Vec2 p = ToB2(point);
    // A box of no size picks the candidates and TestPoint decides. Edges hold no point, so they
    // are never reported here.
    QueryArea(b2AABB{p, p}, filter, nullptr,
              [&](b2Fixture& f, int) { return f.GetShape()->TestPoint(f.GetBody()->GetTransform(), p); }, found);
    return Deliver(found, results);
}

int Physics2D::OverlapCircle(Vec2 center, float radius, std::span<Collider2D*> results, const QueryFilter& filter) {
    PhysicsWorld::Get().Sync();
    b2CircleShape circle;
    if (!MakeCircle(center, radius, circle)) return 0;
    return OverlapShape(circle, results, filter);
}

int Physics2D::OverlapBox(Vec2 center, Vec2 size, float angle, std::span<Collider2D*> results,
                          const QueryFilter& filter) {
    PhysicsWorld::Get().Sync();
    b2PolygonShape box;
    if (!MakeBox(center, size, angle, box)) return 0;
    return OverlapShape(box, results, filter);
}

// Tests each child of each own shape separately, so one neighbour may be found many times; Deliver
// reduces it to a single entry.
int Physics2D::OverlapCollider(const Collider2D& collider, std::span<Collider2D*> results, const QueryFilter& filter) {
    PhysicsWorld::Get().Sync();
    auto& found = Scratch();
    for (b2Fixture* mine : PhysicsWorld::FixturesOf(collider)) {
        const b2Transform& xf = mine->GetBody()->GetTransform();
        // A collider on a disabled body overlaps nothing.
        if (!mine->GetBody()->IsEnabled()) continue;
        for (int child = 0; child < mine->GetShape()->GetChildCount(); ++child) {
            QueryArea(physics::ExactAABB(*mine->GetShape(), child, xf), filter, &collider,
                      [&](b2Fixture& f, int other) {
                          return physics::ShapesOverlap(*f.GetShape(), other, f.GetBody()->GetTransform(),
                                                        *mine->GetShape(), child, xf);
                      },
                      found);
        }
    }
    return Deliver(found, results);
}

// One slot suffices, because Deliver sorts by age before it cuts; the answer is the oldest
// overlapping collider. The circle and box forms below work the same way.
Collider2D* Physics2D::OverlapPoint(Vec2 point, const QueryFilter& filter) {
    Collider2D* first[1] = {nullptr};
    return OverlapPoint(point, first, filter) ? first[0] : nullptr;
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, const QueryFilter& filter) {
    Collider2D* first[1] = {nullptr};
    return OverlapCircle(center, radius, first, filter) ? first[0] : nullptr;
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angle, const QueryFilter& filter) {
    Collider2D* first[1] = {nullptr};
    return OverlapBox(center, size, angle, first, filter) ? first[0] : nullptr;
}

// --- layer rules ---

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The world stores whether layers collide, the opposite of ignore, so the flag is inverted
    // here and again when it is read.
    PhysicsWorld::Get().SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    // A layer outside 0 to 31 has no row in the matrix and is answered as not ignored.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return !PhysicsWorld::Get().LayersCollide(layerA, layerB);
}

LayerMask Physics2D::GetLayerCollisionMask(int layer) {
    if (layer < 0 || layer > 31) return {};
    return LayerMask(PhysicsWorld::Get().LayerRow(layer));
}

void Physics2D::IgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore) {
    // SetIgnored takes non-const colliders, while callers may hold const ones.
    PhysicsWorld::Get().SetIgnored(const_cast<Collider2D&>(a), const_cast<Collider2D&>(b), ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) {
    return PhysicsWorld::Get().IsIgnored(a, b);
}

// --- world ---

Vec2 Physics2D::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics2D::SetGravity(Vec2 gravity) { PhysicsWorld::Get().SetGravity(gravity); }
bool Physics2D::frozen() { return PhysicsWorld::Get().frozen(); }
void Physics2D::SetFrozen(bool frozen) { PhysicsWorld::Get().SetFrozen(frozen); }
void Physics2D::Simulate(float dt) { PhysicsWorld::Get().Step(dt); }
void Physics2D::SyncTransforms() { PhysicsWorld::Get().Sync(); }

}  // namespace engine
