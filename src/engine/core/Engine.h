#pragma once
// The application loop. One frame, in order:
//   1. SDL events to the systems; quit requests
//   2. time: frame delta (fixed with --fixed-dt, else the real clock clamped to 1/3 s), scaled
//   3. systems' OnBeginFrame (input)
//   4. fixed steps (0.02 s each, as many as the accumulated time asks): pending Starts,
//      FixedUpdate, systems' OnFixedStep (physics and its contact callbacks), fixed-step routines
//   5. pending Starts, Update, routines (frame, seconds, conditions), delayed invokes and destroys,
//      scene loading, assets loaded by label, systems' OnUpdate
//   6. LateUpdate (for behaviours that have started), systems' OnLateUpdate (cameras)
//   7. systems' OnRender
//   8. end-of-frame routines, destruction of the frame's destroyed objects, systems' OnEndFrame

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"

namespace engine {

class GameObject;

struct EngineOptions {
    bool headless = false;
    int frames = -1;      // quit after this many frames; -1 runs until asked to quit
    float fixedDt = 0;    // >0: every frame lasts exactly this long in game time
    std::string dataDir;  // persistent-data folder ("" = SDL's preference path)
    std::string contentDir = "content";
    std::string logFile;
    std::vector<std::string> extraArgs;  // options meant for other libraries (e.g. --screenshot)
};

class Engine {
public:
    static Engine& Get();

    // Starts SDL's event and timer parts and every registered system.
    bool Init(const EngineOptions& options);
    const EngineOptions& Options() const { return options_; }
    bool IsInitialized() const { return initialized_; }

    // Systems run in the order they were added.
    void AddSystem(std::unique_ptr<EngineSystem> system);
    template <class T>
    T* FindSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Runs frames until Quit() or the frame limit; returns the exit code.
    int Run();
    // Runs exactly n frames (tests drive the clock with this).
    void Step(int frames = 1);
    void Quit(int exitCode = 0);
    bool QuitRequested() const { return quitRequested_; }
    int ExitCode() const { return exitCode_; }
    // Calls OnApplicationQuit, saves stored settings, unloads scenes and stops systems.
    void Shutdown();

    // Hooks run for each object tree created by Instantiate or a scene load, after Awake/OnEnable
    // and before Start (dependency injection subscribes here).
    Event<GameObject&> objectCreated;

    // Application callbacks to every active behaviour.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

private:
    Engine() = default;
    void Frame();
    void HandleEvents();
    void AdvanceTime();

    EngineOptions options_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    bool initialized_ = false;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    double accumulator_ = 0;
    uint64_t lastCounter_ = 0;
    bool sdlStarted_ = false;
};

}  // namespace engine
