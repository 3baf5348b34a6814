#pragma once
// The 2D world's settings and queries. Every query first brings the world up to date with moved
// transforms and changed colliders, so it sees what the game did just before.
//
// Rules the game relies on:
// - A ray (or box/circle cast) that starts inside a collider hits it at distance 0, with the point
//   at the origin and the normal against the direction. Edges have no inside.
// - Triggers are hit unless the filter excludes them. QueryFilter::ignore skips the colliders of
//   one object and its children: a body casting from inside its own box passes itself here instead
//   of leaving its own layer out of the mask.
// - Overlap queries write into the caller's buffer (kDefaultBuffer entries when the caller uses
//   ColliderBuffer) and answer how many they wrote; when more colliders overlap than fit, the first
//   buffer-full in the order below is kept.
// - Order: overlap results by creation order of the colliders (oldest first) — independent of
//   positions and of how the world stores shapes, so "first found" picks are the same every run.
//   Ray-cast-all results by distance, then creation order.

#include <array>
#include <span>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;
class IDebugDraw;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    Vec2 centroid;  // for a cast shape: its centre where it stops; for a ray: the point
    float distance = 0;
    float fraction = 0;

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;  // the hit collider's
};

struct QueryFilter {
    LayerMask layerMask = LayerMask::Everything();
    bool includeTriggers = true;
    const GameObject* ignore = nullptr;  // its colliders and its children's are skipped
};

class Physics2D {
public:
    static constexpr size_t kDefaultBuffer = 32;
    using ColliderBuffer = std::array<Collider2D*, kDefaultBuffer>;
    // Rays and casts without a distance are limited to this length.
    static constexpr float kMaxDistance = 100000.0f;
    // Layer 2 is "Ignore Raycast" in every layer table; the default query mask leaves it out.
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr LayerMask DefaultRaycastLayers{~(1u << kIgnoreRaycastLayer)};

    // Ray casts.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kMaxDistance,
                                const QueryFilter& filter = {});
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
        return Raycast(origin, direction, distance, QueryFilter{mask});
    }
    // Every collider on the ray, nearest first; answers how many were written.
    static int RaycastNonAlloc(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results,
                               float distance = kMaxDistance, const QueryFilter& filter = {});
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kMaxDistance,
                                                const QueryFilter& filter = {});
    // A box (rotated by angle degrees) or a circle swept along direction.
    static RaycastHit2D BoxCast(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance = kMaxDistance,
                                const QueryFilter& filter = {});
    static RaycastHit2D CircleCast(Vec2 center, float radius, Vec2 direction, float distance = kMaxDistance,
                                   const QueryFilter& filter = {});

    // Overlaps into the caller's buffer; each answers the count written.
    static int OverlapPoint(Vec2 point, std::span<Collider2D*> results, const QueryFilter& filter = {});
    static int OverlapCircle(Vec2 center, float radius, std::span<Collider2D*> results, const QueryFilter& filter = {});
    static int OverlapBox(Vec2 center, Vec2 size, float angle, std::span<Collider2D*> results,
                          const QueryFilter& filter = {});
    // Colliders overlapping the given one's shapes (itself excluded).
    static int OverlapCollider(const Collider2D& collider, std::span<Collider2D*> results,
                               const QueryFilter& filter = {});
    // The first in overlap order, or null.
    static Collider2D* OverlapPoint(Vec2 point, const QueryFilter& filter = {});
    static Collider2D* OverlapCircle(Vec2 center, float radius, const QueryFilter& filter = {});
    static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle, const QueryFilter& filter = {});

    // Layer rules: the 32x32 collision matrix (symmetric; all pairs collide at first).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static LayerMask GetLayerCollisionMask(int layer);
    // One pair of colliders never touches (contacts and triggers); queries still see both.
    static void IgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);

    // World.
    static Vec2 gravity();
    static void SetGravity(Vec2 gravity);
    // While frozen the bodies stand still (velocities are kept); triggers and contacts still report.
    static bool frozen();
    static void SetFrozen(bool frozen);
    // Runs one step by hand (the engine's loop runs one per fixed step).
    static void Simulate(float dt);
    // Brings shapes up to date with moved transforms and changed colliders (queries do it themselves).
    static void SyncTransforms();

    // Debug view: when on, the physics system draws every collider each frame through the drawer.
    static void SetDebugDraw(IDebugDraw* drawer);
    static bool debugShapes();
    static void SetDebugShapes(bool on);
    static void DrawColliders(IDebugDraw& drawer);
};

}  // namespace engine
