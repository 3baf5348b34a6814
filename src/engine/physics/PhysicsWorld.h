#pragma once
// Engine-internal: the one Box2D world behind the components. It owns the bodies and fixtures, keeps
// them in step with the transforms (dirty-list sync), applies the layer rules in its contact filter,
// runs the fixed step and hands contacts and trigger overlaps to the trackers.

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/TriggerTracker.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class Transform;
class IDebugDraw;
}  // namespace engine

namespace engine::physics {

struct Affine2;

class PhysicsWorld : private b2ContactFilter {
public:
    static PhysicsWorld& Get();
    PhysicsWorld();
    ~PhysicsWorld() override;

    // Registration, from the components' lifecycle.
    void AddCollider(Collider2D& c);
    // Shapes go at once; the exits are raised unless the collider is being freed.
    void RemoveCollider(Collider2D& c, bool raiseExits = true);
    void ColliderChanged(Collider2D& c);
    void ColliderDestroyed(Collider2D& c);
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void BodyChanged(Rigidbody2D& rb);  // settings to the Box2D body
    void SetSimulated(Rigidbody2D& rb, bool simulated);

    // Loop.
    void Sync();
    void Step(float dt);
    // Drops every body and setting (engine shutdown).
    void Reset();

    // Layer rules.
    bool LayersCollide(int a, int b) const { return (matrix_[a & 31] >> (b & 31)) & 1u; }
    void SetLayersCollide(int a, int b, bool collide);
    uint32_t LayerRow(int layer) const { return matrix_[layer & 31]; }
    bool IsIgnored(const Collider2D& a, const Collider2D& b) const;
    void SetIgnored(Collider2D& a, Collider2D& b, bool ignore);
    // Contacts and trigger pairs may form between these two (layers, ignore rule, not one body).
    bool PairAllowed(const Collider2D& a, const Collider2D& b) const;

    // Settings.
    Vec2 gravity() const;
    void SetGravity(Vec2 g);
    bool frozen() const { return frozen_; }
    void SetFrozen(bool frozen) { frozen_ = frozen; }
    bool debugShapes = false;
    IDebugDraw* debugDraw = nullptr;

    // Access for queries and trackers.
    b2World& world() { return *world_; }
    const b2BroadPhase& broadPhase() const { return world_->GetContactManager().m_broadPhase; }
    const std::vector<Collider2D*>& colliders() const { return colliders_; }
    static Collider2D* ColliderOf(const b2Fixture* f) {
        return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    }
    static const std::vector<b2Fixture*>& FixturesOf(const Collider2D& c);
    static Rigidbody2D* BodyOf(const Collider2D& c);
    // Colliders whose shapes moved or changed since the last trigger pass, and whether the rules
    // changed so that every pair must be looked at again.
    const std::vector<Collider2D*>& changedColliders() const { return changed_; }
    void ClearChanged();
    bool TakeFullTriggerPass();
    TriggerTracker& triggers() { return triggers_; }
    ContactTracker& contacts() { return contacts_; }

private:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    // Sync steps.
    void CreateBody(Rigidbody2D& rb);
    void SyncBodyPose(Rigidbody2D& rb);
    void Attach(Collider2D& c);
    void SyncOwnPose(Collider2D& c);
    void MoveToOwnBody(Collider2D& c);
    void RebuildIfNeeded(Collider2D& c);
    void DestroyShapes(Collider2D& c);
    void ApplyMass(Rigidbody2D& rb);
    void MarkChanged(Collider2D& c);
    void MarkChanged(Rigidbody2D& rb);
    void Queue(Collider2D& c);
    void RefilterAll();
    // Cuts every component's link to the world.
    void Forget();
    // Loop steps.
    void BeforeStep(Rigidbody2D& rb, float dt);
    void AfterStep(Rigidbody2D& rb);

    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;  // the shared static body of colliders that never moved
    std::vector<Collider2D*> colliders_;
    // Registered colliders and bodies per object: the sync skips moved objects without any.
    std::unordered_map<const GameObject*, int> physicsObjects_;
    void CountObject(const GameObject& g, int delta);
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> pendingColliders_;
    std::vector<Rigidbody2D*> pendingBodies_;
    std::vector<Transform*> drained_;
    std::vector<Collider2D*> moved_;
    std::vector<Collider2D*> changed_;
    bool fullTriggerPass_ = true;
    uint32_t matrix_[32];
    std::set<std::pair<uint64_t, uint64_t>> ignored_;
    TriggerTracker triggers_;
    ContactTracker contacts_;
    bool frozen_ = false;
    bool syncing_ = false;
};

// The pose of a transform in the 2D world: false when it is not made of finite numbers.
bool PoseOf(const Transform& t, b2Vec2& position, float& angle);
// Collider-local space to a body's frame.
Affine2 LocalToBody(const Transform& collider, const b2Transform& body);

}  // namespace engine::physics
