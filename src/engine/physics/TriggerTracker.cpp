/*
 * Remembers which collider pairs overlap and turns the change from one step to the next into
 * enter, stay and exit callbacks. Update has Find gather the pairs through Seek, then compares
 * them with the last step's list in one walk, which relies on both lists being sorted by instance
 * ids. Remove can run in the middle of those callbacks, so it only clears a pair's live flag and
 * leaves the lists at their size for the loops in Update.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>

#include "engine/physics/Dispatch.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine::physics {

namespace {

enum class Phase { Enter, Stay, Exit };

struct CandidateQuery {
    const b2BroadPhase& broadPhase;
    const Collider2D* self;
    std::vector<Collider2D*>& out;
    bool QueryCallback(int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
        Collider2D* c = PhysicsWorld::ColliderOf(proxy->fixture);
        if (c && c != self) out.push_back(c);
        // True keeps the query going; false would end it at the first proxy.
        return true;
    }
};

// The first touching pair of child shapes settles the answer. The exact boxes come first because
// comparing them is much cheaper than the distance test.
bool FixturesOverlap(const std::vector<b2Fixture*>& as, const std::vector<b2Fixture*>& bs) {
    for (b2Fixture* fa : as) {
        const b2Transform& xa = fa->GetBody()->GetTransform();
        for (int ca = 0; ca < fa->GetShape()->GetChildCount(); ++ca) {
            b2AABB boxA = ExactAABB(*fa->GetShape(), ca, xa);
            for (b2Fixture* fb : bs) {
                const b2Transform& xb = fb->GetBody()->GetTransform();
                for (int cb = 0; cb < fb->GetShape()->GetChildCount(); ++cb) {
                    if (!b2TestOverlap(boxA, ExactAABB(*fb->GetShape(), cb, xb))) continue;
                    if (ShapesOverlap(*fa->GetShape(), ca, xa, *fb->GetShape(), cb, xb)) return true;
                }
            }
        }
    }
    return false;
}

// Raises the callback on self's side only, with other as the argument, so callers send twice per
// pair. The body is passed separately because Remove gets it from its caller, not from attached_.
void Send(Collider2D& self, Rigidbody2D* body, Collider2D& other, Phase phase) {
    switch (phase) {
        case Phase::Enter:
            ForEachReceiver(self, body, "OnTriggerEnter2D", [&](Behaviour& b) { b.OnTriggerEnter2D(other); });
            break;
        case Phase::Stay:
            ForEachReceiver(self, body, "OnTriggerStay2D", [&](Behaviour& b) { b.OnTriggerStay2D(other); });
            break;
        case Phase::Exit:
            ForEachReceiver(self, body, "OnTriggerExit2D", [&](Behaviour& b) { b.OnTriggerExit2D(other); });
            break;
    }
}

}  // namespace

void TriggerTracker::Seek(PhysicsWorld& world, Collider2D& c) {
    // The fixture test comes first, so body_ is only followed for a collider that has fixtures.
    if (c.fixtures_.empty() || !c.body_->IsEnabled()) return;
    b2AABB box;
    FixturesAABB(c.fixtures_, box);
    candidates_.clear();
    CandidateQuery query{world.broadPhase(), &c, candidates_};
    world.broadPhase().Query(&query, box);
    // The broad phase reports a collider once per matching proxy, so duplicates are dropped here.
    // Sorting by address does not affect callback order, since Find sorts the pairs by id
    // afterwards.
    std::sort(candidates_.begin(), candidates_.end());
    candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
    for (Collider2D* o : candidates_) {
        if (!c.isTrigger_ && !o->isTrigger_) continue;
        if (!world.PairAllowed(c, *o) || !FixturesOverlap(c.fixtures_, o->fixtures_)) continue;
        // Ordering by id gives the pair the same key whichever side was searched: ids 9 and 4
        // become lo 4, hi 9 both ways.
        bool cFirst = c.InstanceId() < o->InstanceId();
        Pair p;
        p.lo = cFirst ? c.InstanceId() : o->InstanceId();
        p.hi = cFirst ? o->InstanceId() : c.InstanceId();
        p.a = cFirst ? &c : o;
        p.b = cFirst ? o : &c;
        current_.push_back(p);
    }
}

void TriggerTracker::Find(PhysicsWorld& world) {
    current_.clear();
    const auto& all = world.colliders();
    if (world.TakeFullTriggerPass()) {
        // Searching from triggers alone is enough, as every pair needs at least one.
        for (Collider2D* t : all)
            if (t->isTrigger_) Seek(world, *t);
    } else {
        // Pairs of colliders that neither moved nor changed still overlap; only the rules can
        // have parted them.
        for (const Pair& p : previous_)
            if (p.live && !p.a->changed_ && !p.b->changed_ && world.PairAllowed(*p.a, *p.b)) {
                // Pairs with a changed collider are left out here and must be found again by Seek,
                // or they end. The live flag is tested before the pointers are followed.
                current_.push_back(p);
                // A pair that entered last step still carries the flag and would be announced as
                // new again.
                current_.back().entering = false;
            }
        for (Collider2D* c : world.changedColliders()) Seek(world, *c);
        // A slice of the triggers is tested afresh each step, so what the engine cannot see change
        // (an object's layer) is noticed within about kSweepSteps steps.
        size_t slice = (all.size() + kSweepSteps - 1) / kSweepSteps;
        for (size_t k = 0; k < slice && !all.empty(); ++k) {
            // The modulo brings the index back into range if the list has shrunk since the last
            // step.
            sweep_ = (sweep_ + 1) % all.size();
            if (all[sweep_]->isTrigger_) Seek(world, *all[sweep_]);
        }
    }
    world.ClearChanged();
    // A pair can be found from both sides: keep one.
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Pair& x, const Pair& y) { return x.lo == y.lo && x.hi == y.hi; }),
                   current_.end());
}

void TriggerTracker::Update(PhysicsWorld& world) {
    Find(world);
    ended_.clear();
    size_t i = 0, j = 0;
    // Merge of two sorted lists. With (1,2), (1,5) before and (1,5), (3,4) now, (1,2) ends, (1,5)
    // stays and (3,4) enters. Skipping dead pairs makes one that was removed and found again count
    // as an enter.
    while (i < previous_.size() || j < current_.size()) {
        if (i < previous_.size() && !previous_[i].live) {
            ++i;  // already ended by Remove
        } else if (j == current_.size() || (i < previous_.size() && previous_[i] < current_[j])) {
            ended_.push_back(previous_[i++]);
        } else if (i == previous_.size() || current_[j] < previous_[i]) {
            current_[j++].entering = true;
        } else {
            ++j;
            ++i;
        }
    }
    // Swapped before any callback, so that Touching answers for this step and Remove reaches the
    // new pairs.
    previous_.swap(current_);
    // Callbacks may disable colliders (Remove then ends their pairs at once) or move things: each
    // pair is checked again right before its call.
    for (int pass = 0; pass < 2; ++pass) {
        const bool entering = pass == 0;
        for (size_t k = 0; k < previous_.size(); ++k) {
            const Pair& p = previous_[k];
            if (!p.live || p.entering != entering) continue;
            Phase phase = entering ? Phase::Enter : Phase::Stay;
            Send(*p.a, p.a->attached_, *p.b, phase);
            // The first call may have ended the pair, so the flag is read again.
            if (previous_[k].live) Send(*p.b, p.b->attached_, *p.a, phase);
        }
    }
    for (size_t k = 0; k < ended_.size(); ++k) {
        if (!ended_[k].live) continue;
        Collider2D* a = ended_[k].a;
        Collider2D* b = ended_[k].b;
        Send(*a, a->attached_, *b, Phase::Exit);
        if (ended_[k].live) Send(*b, b->attached_, *a, Phase::Exit);
    }
    ended_.clear();
}

void TriggerTracker::Remove(Collider2D& c, Rigidbody2D* body, bool raiseExits) {
    // Pairs are marked dead and copied before any callback runs, so a nested Remove cannot send
    // their exits a second time.
    std::vector<Pair> ended;
    for (Pair& p : previous_) {
        if (!p.live || (p.a != &c && p.b != &c)) continue;
        p.live = false;
        ended.push_back(p);
    }
    // Pairs that ended this step and still wait for their exit get it now.
    for (Pair& p : ended_) {
        if (!p.live || (p.a != &c && p.b != &c)) continue;
        p.live = false;
        ended.push_back(p);
    }
    if (!raiseExits) return;
    for (const Pair& p : ended) {
        Collider2D* other = p.a == &c ? p.b : p.a;
        Send(*other, other->attached_, c, Phase::Exit);
        Send(c, body, *other, Phase::Exit);
    }
}

// Answers from the last Update's pairs, except that a pair ended by Remove stops counting at once.
bool TriggerTracker::Touching(const Collider2D& a, const Collider2D& b) const {
    const PairKey key = KeyOf(a, b);
    return std::any_of(previous_.begin(), previous_.end(),
                       [&](const Pair& p) { return p.live && p.lo == key.first && p.hi == key.second; });
}

}  // namespace engine::physics
