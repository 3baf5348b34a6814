/*
 * Turns touching contacts into enter, stay and exit callbacks, one per pair of colliders.
 * BeginContact saves impact velocities during the step; Update then lists the current pairs, adds
 * those of the touch pass, and compares the result with previous_ in one walk over both lists.
 * That walk depends on both being sorted by id pair and free of duplicates. Remove and Clear take
 * pairs out between updates, and Touching searches previous_.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/physics/Dispatch.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine::physics {

namespace {

// The values index the names array in Send, so the two must keep the same order.
enum Phase { kEnter, kStay, kExit };

// The two colliders of a contact, older first; false for anything that is not ours.
bool Ordered(b2Contact* k, Collider2D*& a, Collider2D*& b, bool& flipped) {
    a = PhysicsWorld::ColliderOf(k->GetFixtureA());
    b = PhysicsWorld::ColliderOf(k->GetFixtureB());
    if (!a || !b || a == b) return false;
    // flipped means that fixture A belongs to the younger collider, so callers must reverse
    // normals and velocity differences.
    flipped = a->InstanceId() > b->InstanceId();
    if (flipped) std::swap(a, b);
    return true;
}

Vec2 VelocityOf(const b2Fixture* f) { return FromB2(f->GetBody()->GetLinearVelocity()); }

struct TouchQuery {
    const b2BroadPhase& broadPhase;
    const Collider2D* self;
    std::vector<Collider2D*>& out;
    bool QueryCallback(int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
        Collider2D* c = PhysicsWorld::ColliderOf(proxy->fixture);
        if (c && c != self) out.push_back(c);
        return true;
    }
};

bool Simulated(const Collider2D& c) {
    const auto& fixtures = PhysicsWorld::FixturesOf(c);
    // Box2D forms contacts only where at least one body is dynamic, so this tells which colliders
    // the touch pass can leave out. The first fixture stands for all, since a collider has one
    // body.
    return !fixtures.empty() && fixtures[0]->GetBody()->GetType() == b2_dynamicBody;
}

// Nearest points of two shapes, and the normal from a towards b; false when farther than the
// touch distance.
bool Touch(const b2Fixture& fa, int ca, const b2Fixture& fb, int cb, ContactPoint2D& out) {
    const b2Transform& xa = fa.GetBody()->GetTransform();
    const b2Transform& xb = fb.GetBody()->GetTransform();
    b2DistanceInput input;
    input.proxyA = ExactProxy(*fa.GetShape(), ca);
    input.proxyB = ExactProxy(*fb.GetShape(), cb);
    input.transformA = xa;
    input.transformB = xb;
    input.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput d;
    b2Distance(&d, &cache, &input);
    if (d.distance > kTouchDistance) return false;
    Vec2 normal = FromB2(d.pointB - d.pointA);
    if (d.distance > 1e-6f) {
        normal = normal / d.distance;
    } else {
        // Overlapping or exactly touching: the axis of the smaller overlap of the two boxes.
        b2AABB a = ExactAABB(*fa.GetShape(), ca, xa), b = ExactAABB(*fb.GetShape(), cb, xb);
        float ox = std::min(a.upperBound.x, b.upperBound.x) - std::max(a.lowerBound.x, b.lowerBound.x);
        float oy = std::min(a.upperBound.y, b.upperBound.y) - std::max(a.lowerBound.y, b.lowerBound.y);
        Vec2 centers = FromB2(b.GetCenter() - a.GetCenter());
        // Boxes overlapping by 0.1 in x and 0.4 in y give an x normal, signed from a's centre
        // towards b's; equal overlaps take y, and equal centres take the positive direction.
        normal = ox < oy ? Vec2{centers.x < 0 ? -1.0f : 1.0f, 0} : Vec2{0, centers.y < 0 ? -1.0f : 1.0f};
    }
    out = {FromB2(0.5f * (d.pointA + d.pointB)), normal, d.distance};
    return true;
}

}  // namespace

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider2D *a, *b;
    bool flipped;
    if (!Ordered(contact, a, b, flipped)) return;
    Vec2 va = VelocityOf(contact->GetFixtureA()), vb = VelocityOf(contact->GetFixtureB());
    // Stored as b's velocity minus a's. When flipped, fixture A is b's, so the difference becomes
    // va - vb.
    impacts_.push_back({a->InstanceId(), b->InstanceId(), flipped ? va - vb : vb - va});
}

void ContactTracker::Update(PhysicsWorld& world) {
    current_.clear();
    for (b2Contact* k = world.world().GetContactList(); k; k = k->GetNext()) {
        // Box2D's list also holds contacts whose bounding boxes overlap while the shapes do not
        // touch.
        if (!k->IsTouching() || !k->IsEnabled()) continue;
        Collider2D *a, *b;
        bool flipped;
        if (!Ordered(k, a, b, flipped)) continue;
        Pair p;
        p.lo = a->InstanceId();
        p.hi = b->InstanceId();
        p.a = a;
        p.b = b;
        b2WorldManifold wm;
        k->GetWorldManifold(&wm);
        Vec2 normal = FromB2(wm.normal);  // from fixture A towards B
        if (flipped) normal = -normal;
        for (int32 i = 0; i < k->GetManifold()->pointCount; ++i)
            p.points.push_back({FromB2(wm.points[i]), normal, wm.separations[i]});
        Vec2 va = VelocityOf(k->GetFixtureA()), vb = VelocityOf(k->GetFixtureB());
        p.relativeVelocity = flipped ? va - vb : vb - va;
        current_.push_back(std::move(p));
    }
    std::sort(current_.begin(), current_.end());
    // A collider of several shapes touches through several contacts: one pair.
    size_t w = 0;
    // Sorting has put equal pairs side by side, so comparing with the last kept one is enough; r
    // reads and w writes. Pairs (1,2), (1,2), (1,5) shrink to two, the first holding the points of
    // both contacts.
    for (size_t r = 0; r < current_.size(); ++r) {
        if (w > 0 && current_[w - 1].SameAs(current_[r])) {
            auto& into = current_[w - 1].points;
            into.insert(into.end(), current_[r].points.begin(), current_[r].points.end());
        } else {
            if (w != r) current_[w] = std::move(current_[r]);
            ++w;
        }
    }
    current_.resize(w);
    // Has to follow the merging, because it takes all of current_ as its sorted front part, and
    // precede the comparison, so touches get enters and exits too.
    AddTouches(world);

    std::vector<Pair> enters, stays, exits;
    size_t i = 0, j = 0;
    // With (1,2), (1,5) before and (1,2), (3,4) now, the walk yields a stay for (1,2), an exit for
    // (1,5) and an enter for (3,4).
    while (i < previous_.size() || j < current_.size()) {
        if (j == current_.size() || (i < previous_.size() && previous_[i] < current_[j])) {
            exits.push_back(previous_[i++]);
            exits.back().points.clear();
        } else if (i == previous_.size() || current_[j] < previous_[i]) {
            Pair& p = current_[j++];
            // By now the solver has changed the velocities, so the one saved at impact replaces
            // the one read above. With several impacts for a pair the last wins; a touch pair
            // without one keeps its own.
            for (const Impact& im : impacts_)
                if (im.lo == p.lo && im.hi == p.hi) p.relativeVelocity = im.relativeVelocity;
            enters.push_back(p);
        } else {
            stays.push_back(current_[j++]);
            ++i;
        }
    }
    impacts_.clear();
    // Swapped before any callback, so Touching already answers for this step. The three event
    // lists hold copies, so a callback that removes a collider can edit previous_ without
    // disturbing the loops below.
    previous_.swap(current_);
    for (const Pair& p : enters) Send(p, kEnter);
    for (const Pair& p : stays) Send(p, kStay);
    for (const Pair& p : exits) Send(p, kExit);
}

void ContactTracker::AddTouches(PhysicsWorld& world) {
    const size_t simulated = current_.size();
    for (Collider2D* c : world.colliders()) {
        if (!c->touchContacts_ || c->isTrigger_ || c->fixtures_.empty() || !c->body_->IsEnabled() || Simulated(*c))
            continue;
        b2AABB box;
        FixturesAABB(c->fixtures_, box);
        box.lowerBound -= b2Vec2(kTouchDistance, kTouchDistance);
        box.upperBound += b2Vec2(kTouchDistance, kTouchDistance);
        candidates_.clear();
        TouchQuery query{world.broadPhase(), c, candidates_};
        world.broadPhase().Query(&query, box);
        // A collider is found once per matching proxy, and unique drops only neighbouring
        // duplicates, so the list is sorted first.
        std::sort(candidates_.begin(), candidates_.end());
        candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
        for (Collider2D* o : candidates_) {
            // A dynamic candidate gets its contacts from Box2D; taking it here as well could list
            // the pair twice.
            if (o->isTrigger_ || o->fixtures_.empty() || !o->body_->IsEnabled() || Simulated(*o)) continue;
            // Two touch colliders find each other: the older one keeps the pair.
            if (o->touchContacts_ && o->InstanceId() < c->InstanceId()) continue;
            if (!world.PairAllowed(*c, *o)) continue;
            AddTouch(*c, *o);
        }
    }
    // The iterator is made from the saved index only now, since appending may have moved the
    // storage. Sorting the new tail and merging it restores the order that Update's walk needs.
    const auto touches = current_.begin() + static_cast<std::ptrdiff_t>(simulated);
    std::sort(touches, current_.end());
    std::inplace_merge(current_.begin(), touches, current_.end());
}

void ContactTracker::AddTouch(Collider2D& c, Collider2D& o) {
    // The older collider becomes a, so Touch returns the normal in the direction a Pair stores it.
    const bool cFirst = c.InstanceId() < o.InstanceId();
    Collider2D& a = cFirst ? c : o;
    Collider2D& b = cFirst ? o : c;
    // The nearest pair of child shapes stands for the touch.
    ContactPoint2D best;
    bool found = false;
    for (b2Fixture* fa : a.fixtures_)
        for (int ca = 0; ca < fa->GetShape()->GetChildCount(); ++ca)
            for (b2Fixture* fb : b.fixtures_)
                for (int cb = 0; cb < fb->GetShape()->GetChildCount(); ++cb) {
                    ContactPoint2D p;
                    if (Touch(*fa, ca, *fb, cb, p) && (!found || p.separation < best.separation)) {
                        best = p;
                        found = true;
                    }
                }
    if (!found) return;
    Pair p;
    p.lo = a.InstanceId();
    p.hi = b.InstanceId();
    p.a = &a;
    p.b = &b;
    p.points.push_back(best);
    p.relativeVelocity = VelocityOf(b.fixtures_[0]) - VelocityOf(a.fixtures_[0]);
    current_.push_back(std::move(p));
}

void ContactTracker::Send(const Pair& p, int phase, Rigidbody2D* removedBody, const Collider2D* removed) {
    Collider2D* a = p.a.get();
    Collider2D* b = p.b.get();
    if (!a || !b) return;
    // An earlier callback may have taken either collider out of the world. Enters and stays are
    // then dropped, but an exit is still delivered.
    if (phase != kExit && (!a->registered_ || !b->registered_)) return;
    Rigidbody2D* bodyA = a == removed ? removedBody : a->attached_;
    Rigidbody2D* bodyB = b == removed ? removedBody : b->attached_;
    auto make = [&](Collider2D& self, Rigidbody2D* selfBody, Collider2D& other, Rigidbody2D* otherBody, bool selfIsA) {
        Collision2D c;
        c.collider = &other;
        c.otherCollider = &self;
        c.rigidbody = otherBody;
        c.otherRigidbody = selfBody;
        c.gameObject = &other.gameObject();
        c.transform = &other.transform();
        // The stored value is b minus a, which is already other minus receiver when a receives; b
        // gets it negated.
        c.relativeVelocity = selfIsA ? p.relativeVelocity : -p.relativeVelocity;
        c.contacts = p.points;
        // Normals point from the other collider towards the receiver.
        if (selfIsA)
            for (auto& pt : c.contacts) pt.normal = -pt.normal;
        return c;
    };
    static const char* const names[3] = {"OnCollisionEnter2D", "OnCollisionStay2D", "OnCollisionExit2D"};
    auto sendTo = [&](Collider2D& self, Rigidbody2D* selfBody, const Collision2D& c) {
        ForEachReceiver(self, selfBody, names[phase], [&](Behaviour& r) {
            if (phase == kEnter) r.OnCollisionEnter2D(c);
            else if (phase == kStay) r.OnCollisionStay2D(c);
            else r.OnCollisionExit2D(c);
        });
    };
    // Both views are built before the first callback, so their contents do not depend on what a's
    // receivers do.
    Collision2D forA = make(*a, bodyA, *b, bodyB, true);
    Collision2D forB = make(*b, bodyB, *a, bodyA, false);
    sendTo(*a, bodyA, forA);
    sendTo(*b, bodyB, forB);
}

void ContactTracker::Remove(Collider2D& c, Rigidbody2D* body, bool raiseExits) {
    std::vector<Pair> ended;
    // Ended pairs leave the list before any exit is sent, so callbacks do not run during the erase
    // and the next Update does not raise the same exits again.
    std::erase_if(previous_, [&](Pair& p) {
        if (p.a.get() != &c && p.b.get() != &c) return false;
        p.points.clear();
        ended.push_back(std::move(p));
        return true;
    });
    if (!raiseExits) return;
    for (const Pair& p : ended) Send(p, kExit, body, &c);
}

// Raises no exits. Pairs still touching at the next Update count as new and get an enter.
void ContactTracker::Clear() {
    previous_.clear();
    current_.clear();
    impacts_.clear();
}

bool ContactTracker::Touching(const Collider2D& a, const Collider2D& b) const {
    // KeyOf orders the ids as the stored pairs are, so either argument order finds the pair.
    const PairKey key = KeyOf(a, b);
    return std::any_of(previous_.begin(), previous_.end(),
                       [&](const Pair& p) { return p.lo == key.first && p.hi == key.second; });
}

}  // namespace engine::physics
