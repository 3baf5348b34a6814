#pragma once
// A scene component that binds services into its context's container.

#include "engine/core/Behaviour.h"
#include "engine/di/Container.h"

namespace engine::di {

class MonoInstaller : public Behaviour {
public:
    virtual void InstallBindings(Container& container) = 0;
};

}  // namespace engine::di
