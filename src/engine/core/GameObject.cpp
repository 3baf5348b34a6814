/*
 * Creates game objects and manages their active flag, layer and components, leaving lifecycle work
 * to ObjectLifetime. Both ways of adding a component end in AttachComponent, which either appends
 * it or, for a Transform, swaps it for the current one. Templates take the same path but skip the
 * lifetime notifications. An object needs its first transform in place before another is attached,
 * because the swap reads the old one.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectLifetime.h"
#include "engine/core/SceneManager.h"

namespace engine {

GameObject::GameObject() { SetName("GameObject"); }
GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Scene* scene) {
    if (!scene) scene = SceneManager::Get().GetActiveScene();
    return ObjectLifetime::Get().NewGameObject(std::move(name), scene, false);
}

GameObject& GameObject::CreateTemplate(std::string name) {
    return ObjectLifetime::Get().NewGameObject(std::move(name), nullptr, true);
}

void GameObject::SetLayer(int layer) {
    // Layers double as bit positions in a 32-bit mask, so only 0 to 31 are usable; a bad index
    // keeps the old layer.
    if (layer < 0 || layer > 31) {
        Log::Error("Layer index out of range for '" + name() + "': " + std::to_string(layer));
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // The effective state also depends on the parents, so the refresh is given the object once its
    // own flag is updated.
    if (!template_) ObjectLifetime::Get().RefreshTree(*this);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (type.kind != TypeKind::Component || !type.create) {
        Log::Error("Cannot add component of type '" + type.fullName + "' to '" + name() + "'");
        return nullptr;
    }
    auto obj = type.create();
    // Cast before releasing: if the object is not a Component, obj still owns it and frees it on
    // return.
    auto* c = dynamic_cast<Component*>(obj.get());
    if (!c) return nullptr;
    obj.release();
    AttachComponent(std::unique_ptr<Component>(c));
    return c;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    if (auto* t = dynamic_cast<Transform*>(component.get())) {
        component.release();
        ReplaceTransform(std::unique_ptr<Transform>(t));
        return;
    }
    // The reference is taken before the move empties the pointer, and stays valid because the
    // vector moves pointers, not components.
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    // The component already knows its object and is in the list when the lifetime code hears of
    // it. A replaced transform returns earlier and does not get this call.
    if (!template_) ObjectLifetime::Get().OnComponentAttached(*this, c);
}

// An object has one transform: adding a derived one (a UI rect) takes the place of the plain one,
// keeping its values, its parent, its sibling slot and its children.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    Transform* old = transform_;
    t->gameObject_ = this;
    t->localPosition_ = old->localPosition_;
    t->localRotation_ = old->localRotation_;
    t->localScale_ = old->localScale_;
    t->parent_ = old->parent_;
    // Swapping the pointer in place is what keeps the sibling order.
    if (t->parent_) std::replace(t->parent_->children_.begin(), t->parent_->children_.end(), old, t.get());
    t->children_ = std::move(old->children_);
    for (Transform* child : t->children_) child->parent_ = t.get();
    // The old transform lets go of its relatives before it is destroyed, as they now belong to the
    // new one.
    old->parent_ = nullptr;
    old->children_.clear();
    // Must come before the loop, which moves t away and leaves it null.
    transform_ = t.get();
    for (auto& c : components_)
        if (c.get() == old) c = std::move(t);  // frees the old transform, which leaves the changed queue
    transform_->MarkDirty();
    transform_->OnParentChanged();
}

namespace detail {
Object* FindComponentFor(GameObject& go, bool (*accepts)(Object*)) {
    // The first match in component order wins, and components being destroyed are passed over.
    for (auto& c : go.components())
        if (!c->IsDestroying() && accepts(c.get())) return c.get();
    return nullptr;
}
}  // namespace detail

}  // namespace engine
