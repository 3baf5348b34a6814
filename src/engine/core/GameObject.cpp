#include "engine/core/GameObject.h"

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
    if (layer < 0 || layer > 31) {
        Log::Error("Layer index out of range for '" + name() + "': " + std::to_string(layer));
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!template_) ObjectLifetime::Get().RefreshTree(*this);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (type.kind != TypeKind::Component || !type.create) {
        Log::Error("Cannot add component of type '" + type.fullName + "' to '" + name() + "'");
        return nullptr;
    }
    auto obj = type.create();
    auto* c = dynamic_cast<Component*>(obj.get());
    if (!c) return nullptr;
    obj.release();
    AttachComponent(std::unique_ptr<Component>(c));
    return c;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    if (!template_) ObjectLifetime::Get().OnComponentAttached(*this, c);
}

namespace detail {
Object* FindComponentFor(GameObject& go, bool (*accepts)(Object*)) {
    for (auto& c : go.components())
        if (!c->IsDestroying() && accepts(c.get())) return c.get();
    return nullptr;
}
}  // namespace detail

}  // namespace engine
