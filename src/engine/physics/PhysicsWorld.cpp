/*
 * Keeps one Box2D world in step with the component tree. Components only register or flag
 * themselves; the Box2D bodies and fixtures are made later, in Sync, from queues of pending and
 * moved objects. Step syncs, runs Box2D between BeforeStep and AfterStep, syncs again to absorb
 * the poses written back, then updates the trigger and contact trackers. A collider sits on a
 * rigidbody's body, on the shared ground body, or on a static body of its own. The changed list,
 * filled through MarkChanged, tells the trigger pass which colliders to look at again.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine::physics {

namespace {

// A value outside the enum falls into the default case and simulates as dynamic.
b2BodyType BodyTypeOf(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

std::string Describe(const Component& c) { return c.TypeName() + " on '" + c.gameObject().name() + "'"; }

// Values that went through the transform and back differ by rounding only.
bool Near(float a, float b) { return std::abs(a - b) <= 1e-5f * (1.0f + std::abs(a)); }

// The remainder compares angles modulo a full turn, because a Box2D angle keeps growing as a body
// spins while PoseOf yields -pi to pi. A body at 2*pi + 0.5 therefore matches a transform at 0.5.
bool SamePose(const b2Body& body, b2Vec2 p, float angle) {
    return Near(body.GetPosition().x, p.x) && Near(body.GetPosition().y, p.y) &&
           std::abs(std::remainder(body.GetAngle() - angle, 2 * b2_pi)) <= 1e-5f;
}

}  // namespace

// Elements 12 and 13 of the matrix hold the world translation. The angle is the rotation about z
// taken from the quaternion: z = w = 0.7071 gives atan2(1, 0), a quarter turn. The outputs are
// written even when the result is false, so callers must check it before using them.
bool PoseOf(const Transform& t, b2Vec2& position, float& angle) {
    const Mat4& m = t.localToWorldMatrix();
    position.Set(m.m[12], m.m[13]);
    Quaternion q = t.rotation();
    angle = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    return position.IsValid() && std::isfinite(angle);
}

// Applies the inverse of the body's pose to the collider's two axes and its origin. Scale stays in
// the axes, so it ends up in the shape, as Box2D bodies have none. Example: with the body at (5,
// 0) turned 90 degrees and the collider at (5, 2), the offset (0, 2) becomes (2, 0) in the body's
// frame.
Affine2 LocalToBody(const Transform& collider, const b2Transform& body) {
    const Mat4& m = collider.localToWorldMatrix();
    float cs = body.q.c, sn = body.q.s;
    auto rot = [&](float x, float y, float& ox, float& oy) {
        ox = cs * x + sn * y;
        oy = -sn * x + cs * y;
    };
    Affine2 r;
    rot(m.m[0], m.m[1], r.a, r.b);
    rot(m.m[4], m.m[5], r.c, r.d);
    rot(m.m[12] - body.p.x, m.m[13] - body.p.y, r.tx, r.ty);
    return r;
}

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld instance;
    return instance;
}

PhysicsWorld::PhysicsWorld() { Reset(); }

// Components that outlive the world (freed later at exit) must not reach back into it.
PhysicsWorld::~PhysicsWorld() { Forget(); }

// Touches only the components' fields and the lists, with no Box2D calls: the bodies and fixtures
// go when their b2World is freed. Clearing registered_ makes a later RemoveCollider or RemoveBody
// return at once, and shapeDirty_ forces a rebuild if the collider is added again.
void PhysicsWorld::Forget() {
    for (Collider2D* c : colliders_) {
        c->registered_ = c->pending_ = c->ownBody_ = c->changed_ = false;
        c->body_ = nullptr;
        c->attached_ = nullptr;
        c->fixtures_.clear();
        c->index_ = -1;
        c->shapeDirty_ = true;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->registered_ = rb->pending_ = false;
        rb->body_ = nullptr;
        rb->colliders_.clear();
        rb->index_ = -1;
    }
    colliders_.clear();
    bodies_.clear();
    physicsObjects_.clear();
    pendingColliders_.clear();
    pendingBodies_.clear();
    changed_.clear();
}

// Also serves as the constructor's set-up. Components registered before this call are dropped and
// must be added again to take part.
void PhysicsWorld::Reset() {
    Forget();
    ignored_.clear();
    // All bits set: every layer collides with every other until SetLayersCollide clears a pair.
    std::fill(std::begin(matrix_), std::end(matrix_), 0xFFFFFFFFu);
    triggers_.Clear();
    contacts_.Clear();
    fullTriggerPass_ = true;
    frozen_ = false;
    debugShapes = false;
    debugDraw = nullptr;
    world_ = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    world_->SetContactFilter(this);
    world_->SetContactListener(&contacts_);
    b2BodyDef ground;
    // A default body definition is static, at the origin and unrotated, so shapes on the ground
    // body can be given in world space. It must be made anew here because the old one belonged to
    // the replaced b2World.
    ground_ = world_->CreateBody(&ground);
}

const std::vector<b2Fixture*>& PhysicsWorld::FixturesOf(const Collider2D& c) { return c.fixtures_; }
Rigidbody2D* PhysicsWorld::BodyOf(const Collider2D& c) { return c.attached_; }

// --- registration ---

void PhysicsWorld::Queue(Collider2D& c) {
    if (c.pending_) return;
    c.pending_ = true;
    pendingColliders_.push_back(&c);
}

// An object with a rigidbody and two colliders counts 3. The entry is erased at zero, so Sync can
// test by presence alone and no key of an unregistered object lingers.
void PhysicsWorld::CountObject(const GameObject& g, int delta) {
    auto it = physicsObjects_.try_emplace(&g, 0).first;
    it->second += delta;
    if (it->second <= 0) physicsObjects_.erase(it);
}

// Creates nothing in Box2D yet; the next Sync picks the body and builds the shapes.
void PhysicsWorld::AddCollider(Collider2D& c) {
    if (c.registered_) return;
    c.registered_ = true;
    CountObject(c.gameObject(), 1);
    c.index_ = static_cast<int32_t>(colliders_.size());
    colliders_.push_back(&c);
    c.shapeDirty_ = true;
    Queue(c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c, bool raiseExits) {
    if (!c.registered_) return;
    c.registered_ = false;
    CountObject(c.gameObject(), -1);
    auto idx = static_cast<size_t>(c.index_);
    // Swap with the last entry for constant-time removal; index_ must follow the moved collider.
    // When c is itself the last entry this writes its own index back, which is why -1 is set
    // afterwards.
    colliders_[idx] = colliders_.back();
    colliders_[idx]->index_ = static_cast<int32_t>(idx);
    colliders_.pop_back();
    c.index_ = -1;
    if (c.pending_) {
        // The queues hold raw pointers, so a collider that may be freed next has to leave them
        // now.
        std::erase(pendingColliders_, &c);
        c.pending_ = false;
    }
    if (c.changed_) {
        std::erase(changed_, &c);
        c.changed_ = false;
    }
    // Read before DestroyShapes, which clears attached_; the trackers still need to know which
    // body the collider was on.
    Rigidbody2D* rb = c.attached_;
    DestroyShapes(c);
    triggers_.Remove(c, rb, raiseExits);
    contacts_.Remove(c, rb, raiseExits);
}

// An unregistered collider just stays dirty; AddCollider will queue it.
void PhysicsWorld::ColliderChanged(Collider2D& c) {
    c.shapeDirty_ = true;
    if (c.registered_) Queue(c);
}

void PhysicsWorld::ColliderDestroyed(Collider2D& c) {
    // hasIgnores_ spares the scan of the whole set for colliders that never had an ignore rule.
    if (c.hasIgnores_) {
        uint64_t id = c.InstanceId();
        std::erase_if(ignored_, [id](const auto& p) { return p.first == id || p.second == id; });
    }
}

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    if (rb.registered_) return;
    rb.registered_ = true;
    CountObject(rb.gameObject(), 1);
    rb.index_ = static_cast<int32_t>(bodies_.size());
    bodies_.push_back(&rb);
    if (!rb.pending_) {
        rb.pending_ = true;
        pendingBodies_.push_back(&rb);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    if (!rb.registered_) return;
    rb.registered_ = false;
    CountObject(rb.gameObject(), -1);
    auto idx = static_cast<size_t>(rb.index_);
    bodies_[idx] = bodies_.back();
    bodies_[idx]->index_ = static_cast<int32_t>(idx);
    bodies_.pop_back();
    rb.index_ = -1;
    if (rb.pending_) {
        std::erase(pendingBodies_, &rb);
        rb.pending_ = false;
    }
    if (!rb.body_) return;
    // The velocities are kept in the component, the angular one in degrees, so that CreateBody can
    // hand them to the new body if this one is enabled again.
    rb.velocity_ = FromB2(rb.body_->GetLinearVelocity());
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRad2Deg;
    // Its colliders move to their own static bodies (or a parent's body) at the next sync.
    auto colliders = rb.colliders_;
    // Walks a copy, because DestroyShapes erases each collider from rb.colliders_. The fixtures go
    // before the body does, while their pointers are still valid.
    for (Collider2D* c : colliders) {
        DestroyShapes(*c);
        if (c->registered_) Queue(*c);
    }
    world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
}

// Without a body there is nothing to do: CreateBody reads the same fields later.
void PhysicsWorld::BodyChanged(Rigidbody2D& rb) {
    b2Body* body = rb.body_;
    if (!body) return;
    body->SetType(BodyTypeOf(rb.bodyType_));
    body->SetGravityScale(rb.gravityScale_);
    body->SetFixedRotation(rb.freezeRotation());
    body->SetLinearDamping(rb.drag_);
    body->SetAngularDamping(rb.angularDrag_);
    // Must come after SetType and SetFixedRotation, which can make Box2D recompute the mass from
    // the fixtures and lose the configured one.
    ApplyMass(rb);
    body->SetAwake(true);
}

void PhysicsWorld::SetSimulated(Rigidbody2D& rb, bool simulated) {
    // A body with a bad pose stays disabled; SyncBodyPose applies simulated_ once the pose is
    // finite again.
    if (!rb.body_ || rb.badPose_) return;
    rb.body_->SetEnabled(simulated);
    if (simulated) {
        MarkChanged(rb);
        return;
    }
    // Switching off ends the running overlaps and contacts here, with their exits raised. The copy
    // keeps the loop valid if the body's collider list changes meanwhile.
    for (Collider2D* c : std::vector<Collider2D*>(rb.colliders_)) {
        triggers_.Remove(*c, &rb, true);
        contacts_.Remove(*c, &rb, true);
    }
}

// --- layer rules ---

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    // Layers out of range are ignored here, whereas the lookups wrap them with & 31. The matrix is
    // kept symmetric: turning off 3 and 5 clears bit 5 of row 3 and bit 3 of row 5.
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto set = [&](int row, int col) {
        if (collide) matrix_[row] |= 1u << col;
        else matrix_[row] &= ~(1u << col);
    };
    set(a, b);
    set(b, a);
    // Refiltering makes Box2D test its existing contacts again; trigger pairs are not Box2D
    // contacts, so they need the full pass.
    RefilterAll();
    fullTriggerPass_ = true;
}

bool PhysicsWorld::IsIgnored(const Collider2D& a, const Collider2D& b) const {
    // A quick way out before the set lookup. SetIgnored flags both colliders, so one unflagged
    // side proves there is no rule. The flags stay on when a rule is lifted, so the set has the
    // last word.
    if (!a.hasIgnores_ || !b.hasIgnores_) return false;
    const PairKey key = KeyOf(a, b);
    return ignored_.count({key.first, key.second}) != 0;
}

void PhysicsWorld::SetIgnored(Collider2D& a, Collider2D& b, bool ignore) {
    const PairKey key = KeyOf(a, b);
    if (ignore) {
        ignored_.insert({key.first, key.second});
        a.hasIgnores_ = b.hasIgnores_ = true;
    } else {
        ignored_.erase({key.first, key.second});
    }
    for (b2Fixture* f : a.fixtures_) f->Refilter();
    for (b2Fixture* f : b.fixtures_) f->Refilter();
    // Marking both colliders makes the next trigger pass look at this pair again.
    if (a.registered_) MarkChanged(a);
    if (b.registered_) MarkChanged(b);
}

void PhysicsWorld::MarkChanged(Collider2D& c) {
    // The flag keeps the list free of duplicates; ClearChanged has to reset flags and list
    // together, or a collider would never be listed again.
    if (c.changed_) return;
    c.changed_ = true;
    changed_.push_back(&c);
}

void PhysicsWorld::MarkChanged(Rigidbody2D& rb) {
    for (Collider2D* c : rb.colliders_) MarkChanged(*c);
}

void PhysicsWorld::ClearChanged() {
    for (Collider2D* c : changed_) c->changed_ = false;
    changed_.clear();
}

// Reading the request also clears it, so one rule change leads to one full pass.
bool PhysicsWorld::TakeFullTriggerPass() {
    bool full = fullTriggerPass_;
    fullTriggerPass_ = false;
    return full;
}

bool PhysicsWorld::PairAllowed(const Collider2D& a, const Collider2D& b) const {
    // Two colliders of the same rigidbody never meet. Colliders without a rigidbody both have null
    // here and go on to the layer and ignore rules.
    if (a.attached_ && a.attached_ == b.attached_) return false;
    if (!LayersCollide(a.gameObject().layer(), b.gameObject().layer())) return false;
    return !IsIgnored(a, b);
}

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b || a->isTrigger_ || b->isTrigger_) return false;  // triggers are the engine's own pass
    return PairAllowed(*a, *b);
}

void PhysicsWorld::RefilterAll() {
    for (Collider2D* c : colliders_)
        for (b2Fixture* f : c->fixtures_) f->Refilter();
}

Vec2 PhysicsWorld::gravity() const { return FromB2(world_->GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 g) {
    if (!math::IsFinite(g)) {
        Log::Warning("Physics: gravity must be finite; kept the old value");
        return;
    }
    world_->SetGravity(ToB2(g));
}

// --- sync ---

void PhysicsWorld::Sync() {
    // Guards against re-entry, as getters such as Rigidbody2D::position also call Sync. The order
    // below matters: bodies exist before colliders look for one, and body poses are current before
    // shapes are expressed in the body's frame.
    if (syncing_) return;
    syncing_ = true;
    Transform::DrainChanged(drained_);
    if (!pendingBodies_.empty()) {
        // The queue is moved out first, so an addition during the loop cannot invalidate the
        // iteration.
        auto list = std::move(pendingBodies_);
        pendingBodies_.clear();
        for (Rigidbody2D* rb : list) {
            rb->pending_ = false;
            if (rb->registered_ && !rb->body_) CreateBody(*rb);
        }
    }
    for (Transform* t : drained_) {
        if (!t) continue;
        GameObject& g = t->gameObject();
        // Moved objects without registered physics components are dropped here, before the
        // costlier walk over their components.
        if (g.IsDestroying() || !physicsObjects_.contains(&g)) continue;
        for (auto& component : g.components()) {
            Component* p = component.get();
            if (auto* rb = dynamic_cast<Rigidbody2D*>(p)) {
                if (rb->registered_) SyncBodyPose(*rb);
            } else if (auto* c = dynamic_cast<Collider2D*>(p)) {
                // Pending colliders are left out because Attach already brings their pose and
                // shapes up to date.
                if (c->registered_ && !c->pending_) moved_.push_back(c);
            }
        }
    }
    drained_.clear();
    // Repeats until the queue is empty, which includes colliders queued by CreateBody above or
    // during this loop.
    while (!pendingColliders_.empty()) {
        auto list = std::move(pendingColliders_);
        pendingColliders_.clear();
        for (Collider2D* c : list) {
            c->pending_ = false;
            if (c->registered_) Attach(*c);
        }
    }
    for (Collider2D* c : moved_) {
        if (!c->registered_) continue;
        // The first move takes a collider off the ground body; later moves only shift its own
        // body. A collider on a rigidbody needs neither, and RebuildIfNeeded acts only if its
        // offset to that body changed.
        if (c->body_ == ground_) MoveToOwnBody(*c);
        else if (c->ownBody_) SyncOwnPose(*c);
        RebuildIfNeeded(*c);
    }
    moved_.clear();
    syncing_ = false;
}

void PhysicsWorld::CreateBody(Rigidbody2D& rb) {
    b2BodyDef def;
    bool ok = PoseOf(rb.transform(), def.position, def.angle);
    if (!ok) {
        Log::Warning("Physics: " + Describe(rb) + " has a position or rotation that is not a finite number; body left out");
        // The body is still created, at the origin but disabled, so the component has a valid
        // body_ and SyncBodyPose can enable it when the pose becomes finite.
        def.position.SetZero();
        def.angle = 0;
    }
    rb.badPose_ = !ok;
    def.type = BodyTypeOf(rb.bodyType_);
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation();
    def.linearVelocity = ToB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * kDeg2Rad;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.enabled = ok && rb.simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    // Colliders below it that sat on their own bodies (or a parent's) move to this one.
    for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>())
        if (c->registered_) Queue(*c);
}

void PhysicsWorld::SyncBodyPose(Rigidbody2D& rb) {
    b2Body* body = rb.body_;
    if (!body) return;
    b2Vec2 p;
    float angle;
    if (!PoseOf(rb.transform(), p, angle)) {
        // badPose_ limits the warning to the first bad pose in a row.
        if (!rb.badPose_)
            Log::Warning("Physics: " + Describe(rb) + " moved to a position or rotation that is not a finite number; body left out");
        rb.badPose_ = true;
        body->SetEnabled(false);
        MarkChanged(rb);
        return;
    }
    if (rb.badPose_) {
        rb.badPose_ = false;
        body->SetEnabled(rb.simulated_);
        MarkChanged(rb);
    }
    // Poses that AfterStep wrote to the transform come back through the second Sync; this check
    // stops them from being set on the body again and waking it.
    if (SamePose(*body, p, angle)) return;
    body->SetTransform(p, angle);
    // SetTransform alone does not wake a sleeping body.
    body->SetAwake(true);
    MarkChanged(rb);
}

// Looks for the nearest rigidbody with a live body, starting at the collider's own object and
// going up through the parents.
void PhysicsWorld::Attach(Collider2D& c) {
    Rigidbody2D* rb = nullptr;
    for (Transform* t = &c.transform(); t && !rb; t = t->parent())
        for (Rigidbody2D* r : t->gameObject().GetComponents<Rigidbody2D>())
            if (r->registered_ && r->body_) {
                rb = r;
                break;
            }
    // With a rigidbody, the collider moves if it was attached to a different one or to none.
    // Without, it moves only if it has just lost a rigidbody or has no body yet, so one already on
    // the ground or its own body stays there.
    bool bodyChanged = rb ? c.attached_ != rb : (c.attached_ || !c.body_);
    if (bodyChanged) {
        DestroyShapes(c);
        if (rb) {
            c.attached_ = rb;
            c.body_ = rb->body_;
            rb->colliders_.push_back(&c);
        } else {
            // Colliders that have not moved share one static body, with their shapes in world space.
            c.body_ = ground_;
        }
    }
    if (c.ownBody_) SyncOwnPose(c);
    RebuildIfNeeded(c);
}

void PhysicsWorld::MoveToOwnBody(Collider2D& c) {
    // A collider moved by its transform gets a body of its own, so later moves only move the body.
    DestroyShapes(c);
    b2BodyDef def;
    def.type = b2_staticBody;
    c.body_ = world_->CreateBody(&def);
    c.ownBody_ = true;
    c.badPose_ = false;
    // The new body starts at the origin and takes the transform's pose here. DestroyShapes left
    // the shape dirty, so the RebuildIfNeeded that follows in Sync puts the fixtures on it.
    SyncOwnPose(c);
}

// The counterpart of SyncBodyPose for a collider's own static body, which needs no waking.
void PhysicsWorld::SyncOwnPose(Collider2D& c) {
    b2Vec2 p;
    float angle;
    if (!PoseOf(c.transform(), p, angle)) {
        if (!c.badPose_)
            Log::Warning("Physics: skipped " + Describe(c) + ": its position or rotation is not a finite number");
        c.badPose_ = true;
        c.body_->SetEnabled(false);
        MarkChanged(c);
        return;
    }
    if (c.badPose_) {
        c.badPose_ = false;
        c.body_->SetEnabled(true);
    }
    if (SamePose(*c.body_, p, angle)) return;
    c.body_->SetTransform(p, angle);
    MarkChanged(c);
}

// Compares the collider-to-body matrix with the one the shapes were last built from. A collider
// that travels with its body keeps its matrix and so its fixtures; scaling it, or moving it
// relative to the body, changes the matrix and rebuilds them.
void PhysicsWorld::RebuildIfNeeded(Collider2D& c) {
    b2Body* body = c.body_;
    if (!body) return;
    Affine2 m = LocalToBody(c.transform(), body->GetTransform());
    const float key[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    bool same = !c.shapeDirty_;
    for (int i = 0; i < 4 && same; ++i) same = Near(c.lastToBody_[i], key[i]);
    // The offset to the body is rounding-noise sized when the body was left where it was (a move
    // under the pose tolerance, which scales with the position): the shape stays.
    const b2Vec2 at = body->GetPosition();
    // With the body at (300, -40) the tolerance is 1e-5 * 301, about 0.003.
    const float offsetTolerance = 1e-5f * (1.0f + std::max(std::abs(at.x), std::abs(at.y)));
    for (int i = 4; i < 6 && same; ++i) same = std::abs(c.lastToBody_[i] - key[i]) <= offsetTolerance;
    if (same) return;
    // Cleared before the build, so a shape refused by BuildShapes is not tried again until the
    // collider or its matrix changes.
    c.shapeDirty_ = false;
    std::copy(std::begin(key), std::end(key), c.lastToBody_);
    MarkChanged(c);
    for (b2Fixture* f : c.fixtures_) body->DestroyFixture(f);
    c.fixtures_.clear();
    if (!m.IsFinite()) {
        if (!c.badPose_) Log::Warning("Physics: skipped " + Describe(c) + ": its transform is not made of finite numbers");
        c.skipped_ = true;
        return;
    }
    ShapeList shapes;
    if (std::string why = c.BuildShapes(m, shapes); !why.empty()) {
        Log::Warning("Physics: skipped " + Describe(c) + ": " + why);
        c.skipped_ = true;
        // The old fixtures are already gone, so the body's mass has to be worked out without them.
        if (c.attached_) ApplyMass(*c.attached_);
        return;
    }
    c.skipped_ = false;
    b2FixtureDef def;
    // Negative friction becomes 0 and bounciness is held to 0..1, so 1.5 acts as 1; non-finite
    // values fall back to 0.4 and 0.
    def.friction = std::isfinite(c.friction_) ? std::max(c.friction_, 0.0f) : 0.4f;
    def.restitution = std::isfinite(c.bounciness_) ? std::clamp(c.bounciness_, 0.0f, 1.0f) : 0.0f;
    // Equal density weights the shapes by area; ApplyMass then scales the total to the configured
    // mass.
    def.density = 1;
    def.isSensor = c.isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    auto add = [&](const b2Shape& s) {
        // CreateFixture copies the shape, so pointing at the local list is enough.
        def.shape = &s;
        c.fixtures_.push_back(body->CreateFixture(&def));
    };
    for (auto& s : shapes.polygons) add(s);
    for (auto& s : shapes.circles) add(s);
    for (auto& s : shapes.edges) add(s);
    if (c.attached_) ApplyMass(*c.attached_);
}

void PhysicsWorld::DestroyShapes(Collider2D& c) {
    if (c.body_) {
        for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
        // Only a body of the collider's own is destroyed; the ground body and a rigidbody's body
        // serve others too.
        if (c.ownBody_) world_->DestroyBody(c.body_);
    }
    c.fixtures_.clear();
    c.body_ = nullptr;
    c.ownBody_ = false;
    c.shapeDirty_ = true;
    if (Rigidbody2D* rb = c.attached_) {
        // Unlinked first, then the mass is recomputed from the fixtures that remain.
        std::erase(rb->colliders_, &c);
        c.attached_ = nullptr;
        if (rb->body_) ApplyMass(*rb);
    }
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
    b2Body* body = rb.body_;
    if (!body || body->GetType() != b2_dynamicBody) return;
    // Starts from the mass the fixtures give, then scales mass and inertia by the same factor. A 2
    // x 1 box has mass 2 at density 1; with mass_ = 10 the inertia is multiplied by 5. Without the
    // reset, a mass set earlier would be read back instead.
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    if (md.mass > 0 && std::isfinite(rb.mass_) && rb.mass_ > 0) {
        md.I *= rb.mass_ / md.mass;
        md.mass = rb.mass_;
        body->SetMassData(&md);
    }
}

// --- the step ---

void PhysicsWorld::Step(float dt) {
    Sync();
    // While frozen, or with a zero dt, bodies stand still, but the sync and the trackers still
    // run.
    if (!frozen_ && dt > 0) {
        for (Rigidbody2D* rb : bodies_) BeforeStep(*rb, dt);
        world_->Step(dt, 8, 3);
        for (Rigidbody2D* rb : bodies_) AfterStep(*rb);
        Sync();  // takes in the poses just written back
    }
    triggers_.Update(*this);
    contacts_.Update(*this);
}

void PhysicsWorld::BeforeStep(Rigidbody2D& rb, float dt) {
    b2Body* body = rb.body_;
    if (!body || !body->IsEnabled()) {
        rb.hasMoveTarget_ = false;
        return;
    }
    b2Vec2 v = body->GetLinearVelocity();
    // The velocity before the move; AfterStep restores it, so MovePosition does not leave the body
    // drifting.
    rb.savedVelocity_ = FromB2(v);
    if (rb.hasMoveTarget_ && body->GetType() != b2_staticBody) {
        b2Vec2 delta = ToB2(rb.moveTarget_) - body->GetPosition();
        // Within reach, the velocity is the one that arrives in exactly this step: 0.5 units at dt
        // = 0.02 gives 25 units per second. The factor 0.9 keeps clear of Box2D's cap.
        if (delta.Length() < 0.9f * b2_maxTranslation) {
            v = (1.0f / dt) * delta;
        } else {
            // Box2D caps the travel of one step: a longer move is a jump to the target.
            body->SetTransform(ToB2(rb.moveTarget_), body->GetAngle());
            v.SetZero();
        }
        body->SetAwake(true);
    }
    // Taken after a possible jump, so a frozen axis is held at the place the body jumped to.
    rb.frozenPosition_ = FromB2(body->GetPosition());
    if (rb.constraints_ & RigidbodyConstraints2D::FreezePositionX) v.x = 0;
    if (rb.constraints_ & RigidbodyConstraints2D::FreezePositionY) v.y = 0;
    body->SetLinearVelocity(v);
}

void PhysicsWorld::AfterStep(Rigidbody2D& rb) {
    b2Body* body = rb.body_;
    if (!body || !body->IsEnabled() || body->GetType() == b2_staticBody) return;
    // Sleeping bodies did not move, so their trigger pairs need no new look.
    if (body->IsAwake()) MarkChanged(rb);
    if (rb.hasMoveTarget_) {
        rb.hasMoveTarget_ = false;
        body->SetLinearVelocity(ToB2(rb.savedVelocity_));
    }
    // Contacts can still push a frozen axis during the step, so position and velocity are put
    // back. This follows the velocity restore above, which could bring motion on that axis back.
    if (rb.constraints_ & RigidbodyConstraints2D::FreezePosition) {
        b2Vec2 p = body->GetPosition(), v = body->GetLinearVelocity();
        if (rb.constraints_ & RigidbodyConstraints2D::FreezePositionX) p.x = rb.frozenPosition_.x, v.x = 0;
        if (rb.constraints_ & RigidbodyConstraints2D::FreezePositionY) p.y = rb.frozenPosition_.y, v.y = 0;
        body->SetTransform(p, body->GetAngle());
        body->SetLinearVelocity(v);
    }
    Transform& t = rb.transform();
    b2Vec2 p;
    float angle;
    // Leaving an unchanged transform alone avoids flagging it as moved for each resting body.
    if (PoseOf(t, p, angle) && SamePose(*body, p, angle)) return;
    Vec3 old = t.position();
    b2Vec2 now = body->GetPosition();
    // Physics knows only x and y, so the transform's depth is kept.
    t.SetPosition({now.x, now.y, old.z});
    // Written only when the angle really differs, because Euler(0, 0, z) discards any tilt about x
    // and y.
    if (std::abs(std::remainder(body->GetAngle() - angle, 2 * b2_pi)) > 1e-5f)
        t.SetRotation(Quaternion::Euler(0, 0, body->GetAngle() * kRad2Deg));
}

}  // namespace engine::physics
