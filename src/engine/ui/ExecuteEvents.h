#pragma once
// Finding and calling UI handlers: the handler on an object (enabled behaviours of active
// objects only), the nearest one up the parents, and calls guarded so that a failing handler is
// logged and the frame goes on.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifetime.h"

namespace engine::ui {

class ExecuteEvents {
public:
    template <class H>
    static bool CanHandle(const GameObject& go) {
        for (auto* h : go.GetComponents<H>()) {
            auto* b = dynamic_cast<Behaviour*>(h);
            if (!b || b->isActiveAndEnabled()) return true;
        }
        return false;
    }

    // The nearest object from go up its parents that has an H, or null.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
            if (CanHandle<H>(t->gameObject())) return &t->gameObject();
        return nullptr;
    }

    // Calls f on every H of go; true when there was one.
    template <class H, class F>
    static bool Execute(GameObject* go, F&& f) {
        if (!go || !go->activeInHierarchy()) return false;
        bool any = false;
        for (auto* h : go->GetComponents<H>()) {
            auto* b = dynamic_cast<Behaviour*>(h);
            if (b && !b->isActiveAndEnabled()) continue;
            any = true;
            const Object& who = b ? static_cast<const Object&>(*b) : static_cast<const Object&>(*go);
            ObjectLifetime::Guard(who, "UI event", [&] { f(*h); });
        }
        return any;
    }

    // Execute on the nearest handler up the parents; returns the object that handled it.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& f) {
        GameObject* target = GetEventHandler<H>(go);
        if (target) Execute<H>(target, f);
        return target;
    }
};

}  // namespace engine::ui
