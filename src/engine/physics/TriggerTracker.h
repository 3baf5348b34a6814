#pragma once
// Engine-internal: the engine's own trigger pass. Each step it finds every overlapping pair in which
// at least one collider is a trigger, whatever the body types, and raises enter, stay and exit on
// both sides. Box2D forms no contact between two non-dynamic bodies, hence this pass. Pairs whose
// colliders stood still are kept without a new test; the rest of the triggers are swept a slice per
// step.

#include <cstdint>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine::physics {

class PhysicsWorld;

class TriggerTracker {
public:
    // Finds the pairs of this step and raises the callbacks: enters, then stays, then exits, each
    // in pair order (creation order of the older collider, then of the other).
    void Update(PhysicsWorld& world);
    // Ends every pair of a collider that leaves the world, raising the exits now.
    void Remove(Collider2D& c, Rigidbody2D* body, bool raiseExits);
    void Clear() {
        previous_.clear();
        ended_.clear();
        sweep_ = 0;
    }
    bool Touching(const Collider2D& a, const Collider2D& b) const;

private:
    // Raw pointers are safe here: a collider leaving the world (disable, destroy, or being freed)
    // always passes through Remove, which ends its pairs first.
    struct Pair {
        uint64_t lo = 0, hi = 0;  // instance ids, older first
        Collider2D* a = nullptr;  // the one with id lo
        Collider2D* b = nullptr;
        bool live = true;         // false once Remove ended it
        bool entering = false;
        bool operator<(const Pair& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
    };
    void Find(PhysicsWorld& world);
    // Appends the pairs of one collider (with a trigger on at least one side).
    void Seek(PhysicsWorld& world, Collider2D& c);

    // Besides what moved or changed, a slice of the triggers is tested afresh each step so that
    // all of them are within this many steps (0.5 s).
    static constexpr size_t kSweepSteps = 25;
    size_t sweep_ = 0;

    std::vector<Pair> previous_;  // the pairs of the last step, sorted
    std::vector<Pair> current_;
    std::vector<Pair> ended_;
    std::vector<Collider2D*> candidates_;
};

}  // namespace engine::physics
