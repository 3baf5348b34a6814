/*
 * Drives the program from SDL start-up through repeated frames to an ordered shutdown. Run and
 * Step both repeat Frame, which handles events, advances the shared Time values and then calls
 * behaviours, routines, scenes and systems in a fixed order. AdvanceTime feeds scaled time into an
 * accumulator, and Frame spends it in fixed steps. Systems may be added before or after Init, and
 * Shutdown does its work only after a successful Init.
 */
#include "engine/core/Engine.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Content.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectLifetime.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

// Never destroyed: objects freed during static destruction may still call in.
Engine& Engine::Get() {
    static auto* instance = new Engine();
    return *instance;
}

bool Engine::Init(const EngineOptions& options) {
    options_ = options;
    if (options.headless) {
        // Both hints must be in place before SDL starts video or audio, because SDL reads them
        // when it picks a driver.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (!options.logFile.empty() && !Log::SetFile(options.logFile))
        Log::Warning("Cannot open the log file " + options.logFile);
    if (!options.dataDir.empty()) Files::SetPersistentDataPath(options.dataDir);
    // Fixed-step runs repeat: the shared generator starts from the same seed every time.
    if (options.fixedDt > 0) Random::Default().InitState(0x5eed);
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error(std::string("SDL could not start: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    lastCounter_ = SDL_GetPerformanceCounter();
    quitRequested_ = false;
    initialized_ = true;
    for (auto& s : systems_) s->OnInit();
    return true;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    EngineSystem& s = *system;
    systems_.push_back(std::move(system));
    // Before Init the system only waits in the list, and Init's loop starts it; afterwards it must
    // be started here.
    if (initialized_) s.OnInit();
}

// Only sets a flag: the current frame runs to its end, and Run and Step test the flag before the
// next one.
void Engine::Quit(int exitCode) {
    quitRequested_ = true;
    exitCode_ = exitCode;
}

int Engine::Run() {
    int frames = 0;
    while (!quitRequested_) {
        uint64_t start = SDL_GetPerformanceCounter();
        Frame();
        ++frames;
        // Real-time runs aim for the target frame rate; fixed-step runs go as fast as they can.
        int fps = Application::targetFrameRate();
        if (fps > 0 && options_.fixedDt <= 0) {
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
            // At 60 fps with 0.010 s spent, wait is about 0.0067 s and the cast cuts it to a 6 ms
            // delay. Waits of 1 ms or less are skipped.
            double wait = 1.0 / fps - spent;
            if (wait > 0.001) SDL_Delay(static_cast<uint32_t>(wait * 1000.0));
        }
        if (options_.frames >= 0 && frames >= options_.frames) break;
    }
    return exitCode_;
}

void Engine::Step(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Frame();
}

void Engine::HandleEvents() {
    if (!sdlStarted_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) Quit(0);
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                Application::focused_ = true;
                SendApplicationFocus(true);
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                Application::focused_ = false;
                SendApplicationFocus(false);
            }
        }
        if (e.type == SDL_APP_WILLENTERBACKGROUND) SendApplicationPause(true);
        if (e.type == SDL_APP_DIDENTERFOREGROUND) SendApplicationPause(false);
        for (auto& s : systems_) s->OnEvent(e);
    }
}

void Engine::AdvanceTime() {
    float real;
    if (options_.fixedDt > 0) {
        real = options_.fixedDt;
    } else {
        // Without SDL the clock stands still: now equals lastCounter_, so the frame lasts 0 s.
        uint64_t now = sdlStarted_ ? SDL_GetPerformanceCounter() : lastCounter_;
        double freq = sdlStarted_ ? static_cast<double>(SDL_GetPerformanceFrequency()) : 1.0;
        real = lastCounter_ ? static_cast<float>(static_cast<double>(now - lastCounter_) / freq) : 0.0f;
        lastCounter_ = now;
        // A long stall, such as a breakpoint, counts as at most maximumDeltaTime_, which limits
        // the fixed steps that follow.
        real = std::clamp(real, 0.0f, Time::maximumDeltaTime_);
    }
    ++Time::frameCount_;
    Time::unscaledDeltaTime_ = real;
    Time::unscaledTime_ += real;
    // The cap matters for a large fixedDt, which skipped the clamp above: unscaled time gets the
    // full value, scaled time the capped one.
    Time::deltaTime_ = std::min(real, Time::maximumDeltaTime_) * Time::timeScale_;
    Time::time_ += Time::deltaTime_;
    // Fed with scaled time, so a timeScale_ of 0 adds nothing and fixed steps stop.
    accumulator_ += Time::deltaTime_;
}

void Engine::Frame() {
    auto& life = ObjectLifetime::Get();
    auto& routines = RoutineScheduler::Get();
    auto& scenes = SceneManager::Get();

    HandleEvents();
    AdvanceTime();
    for (auto& s : systems_) s->OnBeginFrame();

    // Fixed steps. A tiny tolerance keeps 0.02 s frames at exactly one step each.
    const double step = Time::fixedDeltaTime_;
    // Whatever is left under one step carries over: with 0.05 s stored and 0.02 s steps, two steps
    // run and 0.01 s waits for the next frame.
    while (accumulator_ + 1e-7 >= step) {
        accumulator_ -= step;
        life.RunStarts();
        Time::inFixed_ = true;
        Time::fixedTime_ += step;
        life.RunFixedUpdate();
        for (auto& s : systems_) s->OnFixedStep();
        routines.Run(RoutineScheduler::Phase::FixedStep);
        Time::inFixed_ = false;
    }

    // Needed again because a short frame may run no fixed step, and the steps above may have
    // created objects.
    life.RunStarts();
    life.RunUpdate();
    routines.Run(RoutineScheduler::Phase::Update);
    life.RunDelayed();
    scenes.Tick();
    Content::Pump();
    for (auto& s : systems_) s->OnUpdate();

    life.RunLateUpdate();
    for (auto& s : systems_) s->OnLateUpdate();

    for (auto& s : systems_) s->OnRender();

    routines.Run(RoutineScheduler::Phase::EndOfFrame);
    life.FlushDestroyed();
    for (auto& s : systems_) s->OnEndFrame();
    life.FreeGraveyard();
}

void Engine::SendApplicationPause(bool paused) {
    for (GameObject* g : AllSceneObjects(false))
        for (auto* b : g->GetComponents<Behaviour>())
            if (b->isActiveAndEnabled()) ObjectLifetime::Guard(*b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
    for (GameObject* g : AllSceneObjects(false))
        for (auto* b : g->GetComponents<Behaviour>())
            if (b->isActiveAndEnabled()) ObjectLifetime::Guard(*b, "OnApplicationFocus", [&] { b->OnApplicationFocus(focused); });
}

// The order matters: quit callbacks run while scenes still exist and before Prefs::Save, so
// settings they change are stored.
void Engine::Shutdown() {
    if (!initialized_) return;
    for (GameObject* g : AllSceneObjects(false))
        for (auto* b : g->GetComponents<Behaviour>())
            if (b->isActiveAndEnabled()) ObjectLifetime::Guard(*b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
    Prefs::Save();
    SceneManager::Get().Reset();
    ObjectLifetime::Get().Reset();
    Content::Reset();  // cached assets would keep references to the templates just destroyed
    RoutineScheduler::Get().Reset();
    // Reverse order, so a system stops before those added ahead of it, and SDL quits only after
    // all of them.
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) (*it)->OnShutdown();
    systems_.clear();
    if (sdlStarted_) SDL_Quit();
    sdlStarted_ = false;
    initialized_ = false;
    Log::SetFile("");
}

}  // namespace engine
