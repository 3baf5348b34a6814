#pragma once
// A game object: name, tag, layer, active flag, a transform and components. Objects are owned by
// the engine; hold them with Ref<GameObject> when the holder can outlive them.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // Creates an active object at the origin of the given scene (the active scene by default).
    static GameObject& Create(std::string name = "GameObject", Scene* scene = nullptr);
    // A template (content's object templates): in no scene, never runs callbacks, copied by Instantiate.
    static GameObject& CreateTemplate(std::string name);
    ~GameObject() override;

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // A template object (loaded from content, not in any scene) never runs callbacks.
    bool IsTemplate() const { return template_; }

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        AttachComponent(std::move(owned));
        return ref;
    }
    // By registered type; null (and an error logged) when the type cannot be created.
    Component* AddComponent(const TypeInfo& type);
    // A derived transform (a UI rect) replaces the object's transform instead of adding a second one.
    void AttachComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Lookups match the class or any base or interface it implements, in component order.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->IsDestroying())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Only the exact runtime class T.
    template <class T>
    T* GetComponentExact() const {
        for (auto& c : components_) {
            const Component& each = *c;
            if (!each.IsDestroying() && typeid(each) == typeid(T)) return static_cast<T*>(c.get());
        }
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->IsDestroying())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const GameObject& g) {
            found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitTree(includeInactive, [&](const GameObject& g) {
            for (auto* t : g.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // Self first, then each parent.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = transform_; t; t = t->parent()) {
            const GameObject& g = t->gameObject();
            if (!includeInactive && !g.activeInHierarchy()) continue;
            if (auto* c = g.GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const Transform* t = transform_; t; t = t->parent()) {
            const GameObject& g = t->gameObject();
            if (!includeInactive && !g.activeInHierarchy()) continue;
            for (auto* c : g.GetComponents<T>()) out.push_back(c);
        }
        return out;
    }

    // Walks this object and its descendants depth first (parents before children); the visitor
    // returns false to stop. Inactive subtrees are skipped unless includeInactive.
    template <class F>
    void VisitTree(bool includeInactive, F&& visit) const;

private:
    friend class ObjectLifetime;
    friend class SceneManager;
    friend class Transform;
    friend class TransformCopy;
    GameObject();
    void ReplaceTransform(std::unique_ptr<Transform> t);

    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool template_ = false;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    int32_t storeIndex_ = -1;
};

template <class F>
void GameObject::VisitTree(bool includeInactive, F&& visit) const {
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* g = stack.back();
        stack.pop_back();
        if (g->IsDestroying() || (!includeInactive && !g->activeInHierarchy())) continue;
        if (!visit(*g)) return;
        const auto& kids = g->transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
}

// Component lookups forward to the object.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}

}  // namespace engine
