// Reading the players' actions, and the input system's work at the start of a frame, with the
// game's own maps from content/input.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <array>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace {

using engine::input::InputSystem;

constexpr std::array<std::string_view, 20> kActions = {
    "Jump",   "Attack", "Action",     "AttackThrow", "Pause",       "Skip",     "UICancel",  "Accept",
    "Cancel", "Left",   "Right",      "Up",          "Down",        "LeftButton", "RightButton", "Hit_Left",
    "Hit_Right", "Exit", "Horizontal", "Vertical"};

InputSystem& Start() {
    engine::EngineOptions o;
    o.headless = true;
    o.fixedDt = 0.02f;
    engine::Engine::Get().Init(o);
    InputSystem::Settings s;
    s.configFolder = std::string(WOODHEW_CONTENT_DIR) + "/input";
    auto sys = std::make_unique<InputSystem>(std::move(s));
    InputSystem& input = *sys;
    engine::Engine::Get().AddSystem(std::move(sys));
    for (auto* p : input.players()) {
        p->SetAllMapsEnabled(false);
        p->SetMapsEnabled(true, "Gameplay");
        p->SetMapsEnabled(true, "Menu");
    }
    // Some keys held, so that the reads are not all of idle actions.
    for (SDL_Scancode k : {SDL_SCANCODE_SPACE, SDL_SCANCODE_D, SDL_SCANCODE_LEFT}) {
        engine::input::InputEdge e;
        e.index = k;
        e.down = true;
        input.Feed(e);
    }
    engine::Engine::Get().Step(2);
    return input;
}

// Measured time over target, for bench/run.sh.
void Target(benchmark::State& state, double seconds) {
    state.counters["target_ratio"] =
        benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Target: under 5 us per frame for pressed, held and released of 20 actions for 2 players, by name.
void BM_Read20ActionsFor2PlayersByName(benchmark::State& state) {
    InputSystem& input = Start();
    auto* p0 = input.GetPlayer(0);
    auto* p1 = input.GetPlayer(1);
    for (auto _ : state) {
        int n = 0;
        for (auto* p : {p0, p1})
            for (std::string_view a : kActions) n += p->GetButtonDown(a) + p->GetButton(a) + p->GetButtonUp(a);
        benchmark::DoNotOptimize(n);
    }
    Target(state, 5e-6);
    engine::Engine::Get().Shutdown();
}
BENCHMARK(BM_Read20ActionsFor2PlayersByName)->Unit(benchmark::kMicrosecond);

// The same by action id (callers that look names up once).
void BM_Read20ActionsFor2PlayersById(benchmark::State& state) {
    InputSystem& input = Start();
    std::array<int, kActions.size()> ids{};
    for (size_t i = 0; i < kActions.size(); ++i) ids[i] = input.ActionId(kActions[i]);
    auto* p0 = input.GetPlayer(0);
    auto* p1 = input.GetPlayer(1);
    for (auto _ : state) {
        int n = 0;
        for (auto* p : {p0, p1})
            for (int a : ids) n += p->GetButtonDown(a) + p->GetButton(a) + p->GetButtonUp(a);
        benchmark::DoNotOptimize(n);
    }
    Target(state, 5e-6);
    engine::Engine::Get().Shutdown();
}
BENCHMARK(BM_Read20ActionsFor2PlayersById)->Unit(benchmark::kMicrosecond);

// Target: under 20 us for the input system's start of a frame (devices, touches, both players'
// actions over the menu and gameplay maps).
void BM_InputBeginFrame(benchmark::State& state) {
    InputSystem& input = Start();
    for (auto _ : state) input.OnBeginFrame();
    Target(state, 20e-6);
    engine::Engine::Get().Shutdown();
}
BENCHMARK(BM_InputBeginFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
