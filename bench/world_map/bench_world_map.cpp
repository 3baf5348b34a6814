// The main scene's frame with the world map shown (every tile of a world, the walker, clouds and
// ropes) against the same scene with the screens layer hidden, in the same run, rendered off
// screen. Target: the map makes a frame at most 1.5 times as long ("target_ratio" = ratio / 1.5).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/di/SceneContext.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Render.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "engine/vcam/CameraBrain.h"
#include "foundation/model/GameModel.h"
#include "screens/qui/UIMasterCanvas.h"
#include "screens/ui_controller/UIController.h"
#include "screens/world_map/WorldMapViewController.h"
#include "screens/world_map/WorldView.h"

namespace {

using Clock = std::chrono::steady_clock;
using Game::UI::ViewControllers::WorldMapViewController;
constexpr double kTargetRatio = 1.5;
constexpr int kFramesPerSample = 20;

// Takes a copy, so that sorting leaves the caller's samples in order. An even count gives the
// upper middle value: of 30 samples, the 16th smallest. No samples give 0.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Returns seconds per frame, averaged over the whole step, which evens out single slow frames. The
// count must not be 0, as it is the divisor.
double TimeFrames(int frames) {
    const auto t0 = Clock::now();
    engine::Engine::Get().Step(frames);
    return std::chrono::duration<double>(Clock::now() - t0).count() / frames;
}

void BM_MainSceneFrameWithTheWorldMap(benchmark::State& state) {
    // Keeps lesser messages off the console, where printing them would add to the frame times.
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::EngineOptions options;
    options.headless = true;
    options.fixedDt = 1.0f / 60;
    // A folder of its own, so that the run does not touch the player's saved data.
    options.dataDir = (std::filesystem::temp_directory_path() / "woodhew-bench-world-map").string();
    auto& engine = engine::Engine::Get();
    // The systems go in before Init, in the same order as in the game, but without the net library
    // and the physics debug view.
    engine::input::Install(engine);
    engine::platform::Install(engine);
    engine::physics::Install(engine);
    engine::tween::Install(engine);
    engine::vcam::Install(engine);
    engine::audio::Install(engine);
    engine::render::Install(engine);
    engine::ui::Install(engine);
    engine::di::Install();
    std::string error;
    // Content is loaded only once the engine is up. If Init is what failed, error is still empty
    // and the message ends after the colon.
    if (!engine.Init(options) || !engine::Content::Initialize(WOODHEW_CONTENT_DIR, error)) {
        state.SkipWithError(("no engine or content: " + error).c_str());
        return;
    }
    engine::SceneManager::Get().LoadScene("Main");
    // 600 frames of 1/60 s are 10 seconds of game time.
    engine.Step(600);  // the first level is playing, its HUD shown
    auto* ui = engine::FindObjectOfType<Game::UI::UIController>();
    auto* map = ui ? ui->Show<WorldMapViewController>([](WorldMapViewController* shown) { shown->Show(nullptr, nullptr); })
                   : nullptr;
    if (!map) {
        state.SkipWithError("the main scene has no world map");
        return;
    }
    engine.Step(180);  // the screen has slid in and the walker stands
    // The parent of the map's object is the layer that gets switched off, so the hidden samples
    // lack everything under it.
    engine::GameObject& screens = map->transform().parent()->gameObject();
    auto* world = map->CurrentWorldView();
    // With a map that is not on display both samples would measure the same scene, and the ratio
    // would come out near 1 and look like a pass.
    if (!map->gameObject().activeInHierarchy() || !world || !world->gameObject().activeInHierarchy()) {
        state.SkipWithError("the world map did not show");
        return;
    }

    std::vector<double> shown, hidden;
    // Shown and hidden samples alternate, so that a slow drift in the machine's speed affects both
    // alike. The switching itself happens outside TimeFrames, and each round ends with the layer
    // on again, as the next one expects.
    for (auto _ : state) {
        shown.push_back(TimeFrames(kFramesPerSample));
        screens.SetActive(false);
        hidden.push_back(TimeFrames(kFramesPerSample));
        screens.SetActive(true);
    }
    const double withMap = Median(shown), without = Median(hidden);
    state.counters["map_frame_ms"] = withMap * 1e3;
    state.counters["hidden_frame_ms"] = without * 1e3;
    state.counters["tiles"] = static_cast<double>(world->Tiles().size());
    // A frame of 6 ms with the map and 4 ms without gives a ratio of 1.5 and a target_ratio of 1,
    // the most that is allowed.
    state.counters["ratio"] = withMap / without;
    state.counters["target_ratio"] = withMap / without / kTargetRatio;
}
// A fixed count keeps the library from calling the function again with growing counts, which would
// repeat the long setup. It yields 30 samples of 20 frames for each state.
BENCHMARK(BM_MainSceneFrameWithTheWorldMap)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
