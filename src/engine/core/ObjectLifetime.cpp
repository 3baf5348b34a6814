/*
 * Stores game objects and takes behaviours through their callbacks, from activation to freeing.
 * RefreshTree works out which objects of a tree are active and passes their behaviours to Activate
 * or Deactivate, which maintain the list walked by the update passes and the queue drained by
 * RunStarts. Destruction takes three steps: Destroy marks and queues, FlushDestroyed runs the last
 * callbacks and moves the dead to a graveyard, and FreeGraveyard releases the memory. Raw pointers
 * held across callbacks depend on that last step being separate, so it must not run while a
 * callback or pass is on the stack.
 */
#include "engine/core/ObjectLifetime.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// Never destroyed: objects freed during static destruction may still call in.
ObjectLifetime& ObjectLifetime::Get() {
    static auto* instance = new ObjectLifetime();
    return *instance;
}

void ObjectLifetime::LogException(const Object& o, const char* callback, const char* what) {
    auto* c = dynamic_cast<const Component*>(&o);
    const std::string& name = c ? c->gameObject().name() : o.name();
    Log::Error("Exception in " + o.TypeName() + "." + callback + " of '" + name + "': " + what);
}

GameObject& ObjectLifetime::NewGameObject(std::string name, Scene* scene, bool isTemplate) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject& g = *owned;
    g.SetName(std::move(name));
    g.template_ = isTemplate;
    // The object remembers its slot in store_, so DestroyNow can take it out without a search.
    g.storeIndex_ = static_cast<int32_t>(store_.size());
    store_.push_back(std::move(owned));
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = &g;
    g.transform_ = transform.get();
    g.components_.push_back(std::move(transform));
    if (!isTemplate && scene) {
        g.scene_ = scene;
        scene->roots_.push_back(&g);
    }
    // An object made while Building() stays inactive until a later RefreshTree reaches it.
    if (!isTemplate && !Building()) RefreshTree(g);
    return g;
}

// --- activation ---

void ObjectLifetime::RefreshTree(GameObject& root) {
    // Objects are freed only at the end of the frame, so raw pointers stay valid here even when a
    // callback destroys something; IsDestroying() tells what to skip.
    std::vector<GameObject*> stack{&root};
    std::vector<Behaviour*> behaviours;
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (g->IsDestroying()) continue;
        Transform* parent = g->transform().parent();
        // A root takes its state from its scene being loaded, a child from its parent. Parents are
        // popped before their children, so the parent's flag is already up to date here.
        bool parentActive = parent ? parent->gameObject().activeInHierarchy() : (g->scene_ && g->scene_->loaded_);
        bool shouldBeActive = g->activeSelf_ && parentActive && !g->template_ && !Building();
        if (shouldBeActive != g->activeInHierarchy_) {
            g->activeInHierarchy_ = shouldBeActive;
            // Callbacks may add components: walk a snapshot.
            behaviours.clear();
            for (auto& c : g->components_)
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
            for (size_t i = 0; i < behaviours.size(); ++i) {
                Behaviour* b = behaviours[i];
                // A callback may flip this object's state again through a nested refresh. That
                // inner pass has then dealt with the behaviours, so the rest of this snapshot is
                // out of date and is skipped.
                if (b->IsDestroying() || g->activeInHierarchy_ != shouldBeActive) continue;
                if (shouldBeActive) Activate(*b);
                else {
                    Deactivate(*b);
                    // Routines stop when the object goes inactive, whereas SetEnabled(false) goes
                    // through Deactivate alone and leaves them be.
                    RoutineScheduler::Get().StopAll(*b);
                }
            }
        }
        const auto& kids = g->transform().children();
        // Pushed in reverse so that children A, B, C are popped as A, B, C.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
}

// Awake runs once, even for a disabled behaviour; OnEnable needs enabled_ as well. Each flag is
// set before its callback, so a nested call cannot run the same callback twice.
void ObjectLifetime::Activate(Behaviour& b) {
    if (!b.awoken_) {
        b.awoken_ = true;
        Guard(b, "Awake", [&] { b.Awake(); });
        // Awake itself may have destroyed the behaviour or deactivated its object, in which case
        // OnEnable must not follow.
        if (b.IsDestroying() || !b.gameObject().activeInHierarchy()) return;
    }
    if (b.enabled_ && !b.enabledCalled_) {
        b.enabledCalled_ = true;
        AddActive(b);
        // Start is due once in a lifetime; startQueued_ keeps a behaviour that is toggled off and
        // on before RunStarts from being queued twice.
        if (!b.started_ && !b.startQueued_) {
            b.startQueued_ = true;
            startQueue_.emplace_back(&b);
        }
        Guard(b, "OnEnable", [&] { b.OnEnable(); });
    }
}

void ObjectLifetime::Deactivate(Behaviour& b) {
    // OnDisable is paired with an earlier OnEnable: a behaviour that was never enabled gets
    // neither.
    if (!b.enabledCalled_) return;
    b.enabledCalled_ = false;
    RemoveActive(b);
    Guard(b, "OnDisable", [&] { b.OnDisable(); });
}

void ObjectLifetime::OnComponentAttached(GameObject& g, Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    // On an inactive object nothing happens yet; RefreshTree finds the component when the object
    // becomes active.
    if (!b || Building() || !g.activeInHierarchy()) return;
    Activate(*b);
}

void ObjectLifetime::SetEnabled(Behaviour& b, bool enabled) {
    if (b.enabled_ == enabled) return;
    b.enabled_ = enabled;
    // The new value is kept even when no callback can run now, and Activate reads it once the
    // object becomes active.
    if (Building() || !b.gameObject().activeInHierarchy() || b.IsDestroying()) return;
    if (enabled) Activate(b);
    else Deactivate(b);
}

void ObjectLifetime::AddActive(Behaviour& b) {
    b.activeIndex_ = static_cast<int32_t>(active_.size());
    active_.push_back(&b);
}

void ObjectLifetime::RemoveActive(Behaviour& b) {
    if (b.activeIndex_ < 0) return;
    // The slot is emptied rather than erased, so the indices held by other behaviours and by a
    // running pass stay correct.
    active_[static_cast<size_t>(b.activeIndex_)] = nullptr;
    b.activeIndex_ = -1;
    ++holes_;
    // Compacting waits until more than 64 slots, and more than a quarter of the list, are holes.
    // With 65 holes, a list of 200 is compacted (260 > 200) but one of 400 is not (260 < 400).
    if (iterating_ == 0 && holes_ > 64 && holes_ * 4 > active_.size()) Compact();
}

// Closes the holes in place and keeps the order of the rest, so update order does not change. It
// moves entries to new indices, hence it must not run during a pass.
void ObjectLifetime::Compact() {
    size_t w = 0;
    for (size_t r = 0; r < active_.size(); ++r) {
        if (Behaviour* b = active_[r]) {
            b->activeIndex_ = static_cast<int32_t>(w);
            active_[w++] = b;
        }
    }
    active_.resize(w);
    holes_ = 0;
}

// --- frame phases ---

void ObjectLifetime::RunStarts() {
    // Starts may create objects that queue their own Start: run until the queue is empty.
    while (!startQueue_.empty()) {
        // The queue is moved out first because a Start may append to startQueue_ while this batch
        // is being walked.
        auto queue = std::move(startQueue_);
        startQueue_.clear();
        for (auto& ref : queue) {
            Behaviour* b = ref.get();
            if (!b) continue;
            b->startQueued_ = false;
            // A behaviour that is disabled by now loses its place, but with startQueued_ cleared,
            // Activate queues it again when it is next enabled.
            if (b->started_ || b->IsDestroying() || !b->isActiveAndEnabled()) continue;
            b->started_ = true;
            Guard(*b, "Start", [&] { b->Start(); });
        }
    }
}

// Walks by index because callbacks may append and reallocate the list. A raised iterating_ holds
// off Compact, also in nested passes; the outermost one catches up on it at the end. Behaviours
// whose Start has not run are passed over.
template <class Fn>
void ObjectLifetime::ForEachActive(Fn&& fn) {
    ++iterating_;
    const size_t n = active_.size();  // behaviours enabled during the pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = active_[i];
        if (b && b->started_) fn(*b);
    }
    --iterating_;
    if (iterating_ == 0 && holes_ > 64 && holes_ * 4 > active_.size()) Compact();
}

void ObjectLifetime::RunFixedUpdate() {
    ForEachActive([](Behaviour& b) { Guard(b, "FixedUpdate", [&] { b.FixedUpdate(); }); });
}

void ObjectLifetime::RunUpdate() {
    ForEachActive([](Behaviour& b) { Guard(b, "Update", [&] { b.Update(); }); });
}

void ObjectLifetime::RunLateUpdate() {
    ForEachActive([](Behaviour& b) { Guard(b, "LateUpdate", [&] { b.LateUpdate(); }); });
}

void ObjectLifetime::AddInvoke(Behaviour& b, std::string method, double at) {
    // The time is absolute, on the Time::TimeSinceStart() clock. An empty method name is reserved
    // in this list for a delayed Destroy.
    delayed_.push_back({Ref<Object>(&b), at, std::move(method)});
}

void ObjectLifetime::CancelInvokes(const Behaviour& b) {
    // Delayed destroys have no method name and therefore survive the cancelling.
    std::erase_if(delayed_, [&](const Delayed& d) { return !d.method.empty() && d.target.get() == &b; });
}

void ObjectLifetime::RunDelayed() {
    if (delayed_.empty()) return;
    double now = Time::TimeSinceStart();
    std::vector<Delayed> due;
    // Due entries leave delayed_ before any of them runs, so a callback may add or cancel entries
    // freely; whatever it adds waits for the next call.
    std::erase_if(delayed_, [&](Delayed& d) {
        if (!d.target) return true;
        if (d.at > now) return false;
        due.push_back(std::move(d));
        return true;
    });
    // Entries run by due time, not by when they were added; equal times keep their queue order.
    std::stable_sort(due.begin(), due.end(), [](const Delayed& a, const Delayed& b) { return a.at < b.at; });
    for (auto& d : due) {
        Object* o = d.target.get();
        if (!o) continue;
        if (d.method.empty()) {
            Destroy(o, 0);
            continue;
        }
        // Entries with a method name come from AddInvoke, which takes a Behaviour, so the cast
        // holds.
        auto* b = static_cast<Behaviour*>(o);
        // An invoke that falls due while its behaviour is inactive is dropped, not postponed.
        if (!b->isActiveAndEnabled()) continue;
        const TypeInfo* type = b->Type();
        const MethodInfo* m = type ? type->FindMethod(d.method) : nullptr;
        if (!m) {
            Log::Warning("Invoke: " + b->TypeName() + " has no method '" + d.method + "'");
            continue;
        }
        Guard(*b, d.method.c_str(), [&] { m->invoke(*b, MethodArg{}); });
    }
}

// --- destruction ---

void ObjectLifetime::Destroy(Object* o, float delaySeconds) {
    if (!o || o->IsDestroying()) return;
    // A delayed request does not mark the object yet, so an earlier one can still overtake it:
    // after delays of 5 and then 2 seconds the object goes at 2, and the other entry is discarded.
    if (delaySeconds > 0) {
        delayed_.push_back({Ref<Object>(o), Time::TimeSinceStart() + delaySeconds, {}});
        return;
    }
    if (dynamic_cast<Transform*>(o)) {
        Log::Error("Destroying the transform component is not allowed; destroy its object instead ('" + o->name() + "')");
        return;
    }
    o->destroying_ = true;
    pendingDestroy_.emplace_back(o);
}

void ObjectLifetime::FlushDestroyed() {
    // OnDestroy handlers may destroy more: run until nothing is pending.
    while (!pendingDestroy_.empty()) {
        auto pending = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& ref : pending)
            if (Object* o = ref.get()) DestroyNow(o);
    }
}

// Clears the handle while the memory still exists, so references see the object as gone before
// FreeGraveyard releases it.
void ObjectLifetime::MarkDead(Object& o) {
    o.destroying_ = true;
    o.handle_->object = nullptr;
}

// OnDisable comes before OnDestroy, and OnDestroy goes only to behaviours that had their Awake.
// Without callbacks, as for templates, the bookkeeping is undone silently.
void ObjectLifetime::KillComponent(GameObject& g, Component& c, bool callbacks) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        if (callbacks) {
            if (b->enabledCalled_) Deactivate(*b);
            if (b->awoken_) Guard(*b, "OnDestroy", [&] { b->OnDestroy(); });
        } else if (b->enabledCalled_) {
            b->enabledCalled_ = false;
            RemoveActive(*b);
        }
        RoutineScheduler::Get().StopAll(*b);
        CancelInvokes(*b);
    }
    MarkDead(c);
}

void ObjectLifetime::DestroyNow(Object* o) {
    if (!o || !o->handle_->object) return;
    o->destroying_ = true;
    if (auto* c = dynamic_cast<Component*>(o)) {
        GameObject& g = c->gameObject();
        if (dynamic_cast<Transform*>(c)) return;
        KillComponent(g, *c, !g.IsTemplate());
        auto it = std::find_if(g.components_.begin(), g.components_.end(),
                               [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
        if (it != g.components_.end()) {
            // Ownership moves to the graveyard because callers further up the stack may still hold
            // a pointer to the component.
            graveyardComponents_.push_back(std::move(*it));
            g.components_.erase(it);
        }
        return;
    }
    auto* root = dynamic_cast<GameObject*>(o);
    if (!root) {
        MarkDead(*o);  // data assets and other objects have no callbacks
        return;
    }
    // The subtree, parents before children.
    std::vector<GameObject*> tree;
    // The whole subtree is marked before any callback runs, so handlers see all of it as being
    // destroyed and Destroy calls on its members do nothing.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        tree.push_back(g);
        g->destroying_ = true;
        const auto& kids = g->transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    // OnDisable for the whole tree, then OnDestroy. The OnDisable pass walks the hierarchy as it is
    // then: an object that an OnDisable moved out of the tree (a platform letting its riders go)
    // is spared.
    std::vector<GameObject*> doomed;
    stack.assign(1, root);
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        doomed.push_back(g);
        g->destroying_ = true;
        if (g->activeInHierarchy_) {
            g->activeInHierarchy_ = false;
            for (auto& c : g->components_)
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) Deactivate(*b);
        }
        // Children are read after this object's OnDisable calls, which is how a child moved away
        // by them escapes.
        const auto& kids = g->transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    if (doomed.size() != tree.size()) {
        const std::unordered_set<GameObject*> staying(doomed.begin(), doomed.end());
        for (GameObject* g : tree)
            if (!staying.contains(g)) g->destroying_ = false;
    }
    tree.swap(doomed);
    for (GameObject* g : tree) {
        // The size is read again on each turn because an OnDestroy may add components. Killed
        // components stay in the list and are freed with their object.
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->handle_->object) KillComponent(*g, *c, !g->template_);
        }
    }
    // Detach from the hierarchy and the scene, then retire the whole tree.
    root->transform().AttachTo(nullptr, -1);
    if (Scene* s = root->scene_) std::erase(s->roots_, root);
    for (GameObject* g : tree) {
        MarkDead(*g);
        int32_t idx = g->storeIndex_;
        if (idx < 0) continue;
        auto owned = std::move(store_[static_cast<size_t>(idx)]);
        // The last entry fills the gap and learns its new index: removing slot 1 of 5 moves slot 4
        // into 1, and then the end is popped.
        if (static_cast<size_t>(idx) != store_.size() - 1) {
            store_[static_cast<size_t>(idx)] = std::move(store_.back());
            store_[static_cast<size_t>(idx)]->storeIndex_ = idx;
        }
        store_.pop_back();
        g->storeIndex_ = -1;
        g->scene_ = nullptr;
        graveyardObjects_.push_back(std::move(owned));
    }
}

void ObjectLifetime::FreeGraveyard() {
    // Children were detached from the dead tree's parent only at its root; clear links first so
    // that no destructor walks a freed sibling.
    for (auto& g : graveyardObjects_) {
        g->transform_->parent_ = nullptr;
        g->transform_->children_.clear();
    }
    // Components removed singly go first, while dead objects they may have belonged to still
    // exist.
    graveyardComponents_.clear();
    graveyardObjects_.clear();
}

void ObjectLifetime::Reset() {
    std::vector<GameObject*> roots;
    // Roots are gathered first because DestroyNow reorders store_ as it removes entries.
    for (auto& g : store_)
        if (!g->transform().parent()) roots.push_back(g.get());
    for (GameObject* g : roots) DestroyNow(g);
    FreeGraveyard();
    // The queues are emptied after the destruction, since its callbacks may have added to them.
    startQueue_.clear();
    pendingDestroy_.clear();
    delayed_.clear();
    active_.clear();
    holes_ = 0;
}

}  // namespace engine
