#pragma once
// Template bodies of Fields.h that need the complete object types.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::detail {

template <class T>
bool RefSlotT<T>::Set(Object* target) {
    if (!target) {
        ref_.Reset();
        return true;
    }
    if (auto* t = dynamic_cast<T*>(target)) {
        ref_.Reset(t);
        return true;
    }
    if constexpr (!std::is_same_v<T, GameObject>) {
        if (auto* go = dynamic_cast<GameObject*>(target)) {
            if (auto* c = FindComponentFor(*go, &Accepts)) {
                ref_.Reset(dynamic_cast<T*>(c));
                return true;
            }
        } else if (auto* comp = dynamic_cast<Component*>(target)) {
            // A component given where another component of the same object is wanted.
            if (auto* c = FindComponentFor(comp->gameObject(), &Accepts)) {
                ref_.Reset(dynamic_cast<T*>(c));
                return true;
            }
        }
    }
    return false;
}

template <class T>
bool RefSlotT<T>::IsSceneReference() const {
    if constexpr (std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>) return true;
    else if constexpr (std::is_base_of_v<Object, T>) return false;
    else return true;  // interfaces are implemented by components
}

}  // namespace engine::detail
