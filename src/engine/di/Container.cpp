/*
 * Resolves services by C++ type and hands them to receivers. Add records how to make an instance,
 * Find makes it on first demand and caches it, and Inject passes receivers an Injector that
 * resolves through the same container. Types not bound here are looked up in the parent container.
 */
#include "engine/di/Container.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"

namespace engine::di {

Container::~Container() = default;

// Rebinding replaces the whole entry, cached instance included, but keeps the type's original
// place in order_.
void Container::Add(std::type_index type, Entry entry) {
    if (entries_.count(type)) {
        Log::Warning("Service " + TypeRegistry::DisplayName(type) + " bound twice; the later binding wins");
    } else {
        order_.push_back(type);
    }
    entries_[type] = std::move(entry);
}

bool Container::Has(std::type_index type) const {
    return entries_.count(type) || (parent_ && parent_->Has(type));
}

// A local binding hides the parent's, even when its object is gone. A parent's service is made by
// the parent, so its own dependencies come from there too.
void* Container::Find(std::type_index type) {
    auto it = entries_.find(type);
    if (it == entries_.end()) return parent_ ? parent_->Find(type) : nullptr;
    Entry& e = it->second;
    if (e.hasOwner && !e.owner) return nullptr;  // the bound object was destroyed
    // A null result is not remembered, so a component missing from the scenes is searched for
    // again next time.
    if (!e.instance) e.instance = e.make(*this);
    return e.instance;
}

void Container::Inject(Object& target) {
    auto* injectable = dynamic_cast<IInjectable*>(&target);
    if (!injectable) return;
    std::string receiver = target.TypeName();
    if (auto* c = dynamic_cast<Component*>(&target)) receiver += " on '" + c->gameObject().name() + "'";
    Injector in(*this, receiver);
    injectable->InjectDependencies(in);
}

void Container::InjectGameObject(GameObject& root) {
    root.VisitTree(true, [&](const GameObject& g) {
        // A snapshot: injection may add components.
        std::vector<Ref<Component>> components;
        for (auto& c : g.components()) components.emplace_back(c.get());
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c) continue;
            // Caught per component, so one missing binding does not keep the others from being
            // injected.
            try {
                Inject(*c);
            } catch (const std::exception& e) {
                Log::Error(std::string("Injection failed: ") + e.what());
            }
        }
        return true;
    });
}

GameObject& Container::InstantiatePrefab(const GameObject& original, Transform* parent) {
    GameObject& copy = Instantiate(original, parent, false);
    InjectGameObject(copy);
    return copy;
}

GameObject& Container::InstantiatePrefab(const GameObject& original, Vec3 position, Quaternion rotation,
                                         Transform* parent) {
    GameObject& copy = Instantiate(original, position, rotation, parent);
    InjectGameObject(copy);
    return copy;
}

// Runs in binding order; a service already made as a dependency of an earlier one is skipped.
void Container::ResolveNonLazy() {
    for (auto& type : order_) {
        Entry& e = entries_.at(type);
        if (e.nonLazy && !e.instance) Find(type);
    }
}

namespace detail {

GameObject& NewServiceObject(const std::string& name) { return GameObject::Create(name); }

void* FindInScenes(const std::function<void*(GameObject&)>& match) {
    for (GameObject* g : AllSceneObjects(true))
        if (void* p = match(*g)) return p;
    return nullptr;
}

}  // namespace detail
}  // namespace engine::di
