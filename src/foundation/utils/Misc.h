#pragma once
// Lookups that must succeed: a missing component is a programming fault and throws.

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace QTools::Modules::Utils {

class Misc {
public:
    // The T on the same object as `component`; throws "Couldn't find component of type: <full name>".
    template <class T>
    static T& GetComponentRequired(const engine::Component& component) {
        if (T* found = component.gameObject().GetComponent<T>()) return *found;
        throw std::runtime_error(
            engine::Format("Couldn't find component of type: {0}", engine::TypeRegistry::DisplayName(typeid(T))));
    }
};

}  // namespace QTools::Modules::Utils
