#pragma once
// A scene component used process-wide: Instance() finds an active T in the loaded scenes, or makes
// one on a new object named "Instance of <full class name>". The held instance is weak: once its
// object is destroyed the next call finds or makes another.

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace QTools::Modules::CommonPatterns {

template <class T>
class SingletonComponent : public engine::Behaviour {
public:
    static bool HasInstance() { return static_cast<bool>(instance_); }

    static T* Instance() {
        if (!instance_) {
            T* found = engine::FindObjectOfType<T>();
            if (!found) {
                auto& go = engine::GameObject::Create(
                    engine::Format("Instance of {0}", engine::TypeRegistry::DisplayName(typeid(T))));
                found = &go.AddComponent<T>();
            }
            instance_.Reset(found);
        }
        return instance_.get();
    }

private:
    static inline engine::Ref<T> instance_;
};

// A plain object made once with its parameterless constructor.
template <class T>
class Singleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }
};

}  // namespace QTools::Modules::CommonPatterns
