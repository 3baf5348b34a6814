#pragma once
// Engine-internal: the bookkeeping behind object lifetimes — the store of game objects, the list of
// active behaviours, pending Starts, destruction at the end of the frame, delayed calls, and the
// guard that catches exceptions from callbacks. Game code uses GameObject/Objects.h instead.

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {

class ObjectLifetime {
public:
    static ObjectLifetime& Get();

    // While a build is open (scene building, instantiation) created objects stay dormant.
    struct BuildScope {
        BuildScope() { ++Get().buildDepth_; }
        ~BuildScope() { --Get().buildDepth_; }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };
    bool Building() const { return buildDepth_ > 0; }

    // Store.
    GameObject& NewGameObject(std::string name, Scene* scene, bool isTemplate);
    const std::vector<std::unique_ptr<GameObject>>& AllObjects() const { return store_; }

    // Activation: recomputes activeInHierarchy below root, running Awake/OnEnable/OnDisable.
    void RefreshTree(GameObject& root);
    void OnComponentAttached(GameObject& g, Component& c);
    void SetEnabled(Behaviour& b, bool enabled);

    // Frame phases.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunDelayed();  // delayed destroys and invokes whose time has come
    void FlushDestroyed();
    void FreeGraveyard();

    // Destruction.
    void Destroy(Object* o, float delaySeconds);
    void DestroyNow(Object* o);

    // Delayed method calls (Behaviour::Invoke).
    void AddInvoke(Behaviour& b, std::string method, double at);
    void CancelInvokes(const Behaviour& b);

    // Calls f, logging any exception with the callback's name and the object.
    template <class F>
    static void Guard(const Object& o, const char* callback, F&& f) noexcept {
        try {
            f();
        } catch (const std::exception& e) {
            LogException(o, callback, e.what());
        } catch (...) {
            LogException(o, callback, "unknown exception");
        }
    }
    static void LogException(const Object& o, const char* callback, const char* what);

    // Removes everything (tests and shutdown).
    void Reset();
    size_t ActiveBehaviourCount() const { return active_.size() - holes_; }

private:
    void Activate(Behaviour& b);
    void Deactivate(Behaviour& b);
    void AddActive(Behaviour& b);
    void RemoveActive(Behaviour& b);
    void Compact();
    void KillComponent(GameObject& g, Component& c, bool callbacks);
    void MarkDead(Object& o);
    template <class Fn>
    void ForEachActive(Fn&& fn);

    std::vector<std::unique_ptr<GameObject>> store_;
    std::vector<Behaviour*> active_;
    size_t holes_ = 0;
    int iterating_ = 0;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Object>> pendingDestroy_;
    struct Delayed {
        Ref<Object> target;
        double at;
        std::string method;  // empty: a delayed destroy
    };
    std::vector<Delayed> delayed_;
    std::vector<std::unique_ptr<GameObject>> graveyardObjects_;
    std::vector<std::unique_ptr<Component>> graveyardComponents_;
    int buildDepth_ = 0;
};

}  // namespace engine
