#pragma once
// A system of the engine loop (physics, rendering, input, audio, net...). The core knows only this
// interface; each library registers its system with Engine::AddSystem at start-up.

#include <string_view>

union SDL_Event;

namespace engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual std::string_view Name() const = 0;

    virtual void OnInit() {}
    // Every SDL event of the frame, before anything else runs.
    virtual void OnEvent(const SDL_Event& event) {}
    // Start of a frame, after events (input edges are computed here).
    virtual void OnBeginFrame() {}
    // Each fixed step, after the behaviours' FixedUpdate (the physics step and its callbacks).
    virtual void OnFixedStep() {}
    // After Update and the routines, before LateUpdate.
    virtual void OnUpdate() {}
    // After LateUpdate.
    virtual void OnLateUpdate() {}
    // Drawing of the frame.
    virtual void OnRender() {}
    // After end-of-frame routines and destruction of the frame.
    virtual void OnEndFrame() {}
    virtual void OnShutdown() {}
};

}  // namespace engine
