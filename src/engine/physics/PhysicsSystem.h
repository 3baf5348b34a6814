#pragma once
// The physics library's place in the engine loop: one world step per fixed step (then the trigger
// and collision callbacks), the debug view at render time, the layer names from content at start.

#include <string_view>

#include "engine/core/EngineSystem.h"

namespace engine {
class Engine;
}

namespace engine::physics {

class PhysicsSystem final : public EngineSystem {
public:
    std::string_view Name() const override { return "physics"; }
    void OnInit() override;
    void OnFixedStep() override;
    void OnRender() override;
    void OnShutdown() override;
};

// Adds the physics system to the engine (called once at start-up).
void Install(Engine& engine);

}  // namespace engine::physics
