#pragma once
// Creating, copying, destroying and finding objects across the loaded scenes.

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

// Copies an object tree (a template from content or a live object): every component's designer
// fields are copied, and references inside the tree point at the copies. The copy is active if the
// original is active-self, and runs Awake/OnEnable at once (Start before its first Update).
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject& Instantiate(const GameObject& original, Vec3 position, Quaternion rotation, Transform* parent = nullptr);
// Copies the component's object and returns the copy's matching component.
template <class T>
T& Instantiate(const T& component, Vec3 position, Quaternion rotation, Transform* parent = nullptr);
template <class T>
T& Instantiate(const T& component, Transform* parent = nullptr);

// Destroys at the end of the frame (after `delaySeconds` of game time if given): callbacks
// OnDisable then OnDestroy, children with their parent. Refs read as none from then on.
void Destroy(Object* object, float delaySeconds = 0);
// Same callbacks now; the memory goes at the end of the frame.
void DestroyImmediate(Object* object);
// Keeps a root object (and its children) across single scene loads.
void DontDestroyOnLoad(GameObject& object);

// Objects in the loaded scenes (roots in scene order, depth first), active ones unless asked.
GameObject* FindGameObject(std::string_view name);
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
std::vector<GameObject*> AllSceneObjects(bool includeInactive);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* g : AllSceneObjects(includeInactive))
        if (auto* c = g->GetComponent<T>())
            if (includeInactive || !dynamic_cast<Behaviour*>(c) || dynamic_cast<Behaviour*>(c)->enabled()) return c;
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* g : AllSceneObjects(includeInactive))
        for (auto* c : g->GetComponents<T>())
            if (includeInactive || !dynamic_cast<Behaviour*>(c) || dynamic_cast<Behaviour*>(c)->enabled()) out.push_back(c);
    return out;
}

namespace detail {
// Copies a tree while content is built: into `scene`, under `parent`, or as a template when both are
// null (or the parent is one). No callbacks and no creation hooks run: the scene's activation runs them.
GameObject& CloneForBuild(const GameObject& original, Scene* scene, Transform* parent);
Component& MatchingComponent(const GameObject& original, const Component& c, GameObject& copy);
}

template <class T>
T& Instantiate(const T& component, Vec3 position, Quaternion rotation, Transform* parent) {
    GameObject& copy = Instantiate(component.gameObject(), position, rotation, parent);
    return static_cast<T&>(detail::MatchingComponent(component.gameObject(), component, copy));
}
template <class T>
T& Instantiate(const T& component, Transform* parent) {
    GameObject& copy = Instantiate(component.gameObject(), parent, false);
    return static_cast<T&>(detail::MatchingComponent(component.gameObject(), component, copy));
}

}  // namespace engine
