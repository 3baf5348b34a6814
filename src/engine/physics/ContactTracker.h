#pragma once
// Engine-internal: collision enter, stay and exit from the simulation's touching contacts, merged per
// pair of colliders (a capsule's three shapes make one collision).

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

namespace engine::physics {

class PhysicsWorld;

class ContactTracker : public b2ContactListener {
public:
    // Box2D calls this inside the step, before solving: the impact velocity is taken here.
    void BeginContact(b2Contact* contact) override;
    // After the step: raises enters, then stays, then exits, each in pair order.
    void Update(PhysicsWorld& world);
    void Remove(Collider2D& c, Rigidbody2D* body, bool raiseExits);
    void Clear();
    bool Touching(const Collider2D& a, const Collider2D& b) const;

private:
    struct Pair {
        uint64_t lo = 0, hi = 0;
        Ref<Collider2D> a, b;  // a has id lo
        std::vector<ContactPoint2D> points;  // normals from a towards b
        Vec2 relativeVelocity;               // b's velocity minus a's
        bool operator<(const Pair& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
        bool SameAs(const Pair& o) const { return lo == o.lo && hi == o.hi; }
    };
    struct Impact {
        uint64_t lo, hi;
        Vec2 relativeVelocity;
    };
    // The touch pass: pairs of a collider with touchContacts and a static or kinematic collider
    // within kTouchDistance, which Box2D forms no contact for.
    void AddTouches(PhysicsWorld& world);
    void AddTouch(Collider2D& c, Collider2D& o);

    // removed/removedBody: a collider leaving the world, whose body link is already cut.
    static void Send(const Pair& p, int phase, Rigidbody2D* removedBody = nullptr, const Collider2D* removed = nullptr);

    std::vector<Pair> previous_;
    std::vector<Pair> current_;
    std::vector<Impact> impacts_;
    std::vector<Collider2D*> candidates_;
};

// The raycast motor stops its box on a surface up to float error away: closer than this counts as
// touching.
inline constexpr float kTouchDistance = 0.005f;

}  // namespace engine::physics
