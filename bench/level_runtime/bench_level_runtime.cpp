// BM_LevelObjectsCheck: one distance check of the level objects manager over 5,000 animated
// objects, 500 of them with a box motor, spread 600 units along a level around a still camera
// (about a third of them near), against a plain loop that reads the same transforms' positions
// and compares the same squared distances, timed in the same run. Printed: both times per entry,
// their ratio and heap allocations per check.
// Target: a check costs at most 3 plain loops ("target_ratio" = ratio / 3) and allocates nothing.
//
// BM_HudCountUp: the heads-up display's score counting up by five a frame with the shipped pixel
// font: the screen's frame step and the score text's mesh rebuild. Printed: time and heap
// allocations per frame after warm-up. Target: none allocated (allocs_per_frame 0).

#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../common/AllocationCounter.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "flow/level_runtime/LevelObjectsManager.h"
#include "flow/level_runtime/ScoreSystem.h"
#include "foundation/bitmap_font/BitmapFontData.h"
#include "foundation/bitmap_font/BitmapText.h"
#include "foundation/sprite_animation/SpriteRendererAnimator.h"
#include "hero/CharacterController2d.h"
#include "screens/hud/GameplayViewController.h"

namespace {

using benchalloc::gAllocations;
using benchalloc::gCounting;
using Clock = std::chrono::steady_clock;

constexpr int kObjects = 5000;
constexpr int kMotors = 500;

void StartEngine() {
    engine::EngineOptions o;
    o.headless = true;
    o.fixedDt = 0.02f;
    engine::Engine::Get().Init(o);
    engine::SceneManager::Get().CreateScene("Bench");
}

// The plain loop: the same squared distances, one byte of answer each.
size_t PlainLoop(const std::vector<engine::Transform*>& transforms, engine::Vec3 center, float range,
                 std::vector<unsigned char>& near) {
    size_t count = 0;
    for (size_t i = 0; i < transforms.size(); ++i) {
        const engine::Vec3 p = transforms[i]->position();
        const float dx = p.x - center.x, dy = p.y - center.y;
        near[i] = dx * dx + dy * dy < range;
        count += near[i];
    }
    return count;
}

void BM_LevelObjectsCheck(benchmark::State& state) {
    StartEngine();
    auto& cameraObject = engine::GameObject::Create("Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::render::Camera>();

    std::vector<engine::Transform*> transforms, motors;
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int i = 0; i < kObjects; ++i) {
        auto& go = engine::GameObject::Create("Object");
        go.transform().SetPosition({static_cast<float>(next() % 600) - 300.0f, static_cast<float>(next() % 40), 0});
        go.AddComponent<SpriteAnimationsSystem::SpriteRendererAnimator>();
        if (i % (kObjects / kMotors) == 0) {
            go.AddComponent<Game::Gameplay::CharacterController2d>();
            motors.push_back(&go.transform());
        }
        transforms.push_back(&go.transform());
    }
    auto& manager = engine::GameObject::Create("LevelObjectsManager").AddComponent<Game::Gameplay::LevelObjectsManager>();
    manager.CheckObjects();  // the first check switches the far ones off
    const engine::Vec3 center = cameraObject.transform().position();
    std::vector<unsigned char> near(transforms.size()), nearMotors(motors.size());

    constexpr int kBatch = 50;
    double managerSeconds = 0, plainSeconds = 0;
    long checks = 0;
    size_t nearCount = 0;
    gAllocations = 0;
    for (auto _ : state) {
        gCounting = true;
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) manager.CheckObjects();
        gCounting = false;
        const auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            nearCount = PlainLoop(transforms, center, 100.0f * 100.0f, near);
            nearCount += PlainLoop(motors, center, 60.0f * 60.0f, nearMotors);
            benchmark::DoNotOptimize(near.data());
            benchmark::DoNotOptimize(nearMotors.data());
        }
        const auto t2 = Clock::now();
        managerSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        checks += kBatch;
    }
    const double entries = static_cast<double>(manager.Transforms().size() + manager.CharacterControllers().size());
    const double managerNs = managerSeconds / static_cast<double>(checks) / entries * 1e9;
    const double plainNs = plainSeconds / static_cast<double>(checks) / entries * 1e9;
    state.counters["entries"] = entries;
    state.counters["near"] = static_cast<double>(nearCount);
    state.counters["ns_per_entry"] = managerNs;
    state.counters["plain_ns_per_entry"] = plainNs;
    state.counters["ratio"] = managerNs / plainNs;
    state.counters["target_ratio"] = managerNs / plainNs / 3.0;
    state.counters["allocs_per_check"] = static_cast<double>(gAllocations.load()) / static_cast<double>(checks);
    engine::Engine::Get().Shutdown();
}
BENCHMARK(BM_LevelObjectsCheck)->Unit(benchmark::kMillisecond);

void BM_HudCountUp(benchmark::State& state) {
    StartEngine();
    std::string error;
    if (!engine::Content::Initialize(WOODHEW_CONTENT_DIR, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto& canvasObject = engine::GameObject::Create("Canvas");
    engine::ui::RequireRect(canvasObject);
    canvasObject.AddComponent<engine::ui::Canvas>();
    auto& textObject = engine::GameObject::Create("Score");
    engine::ui::RequireRect(textObject).SetParent(&canvasObject.transform(), false);
    auto& text = textObject.AddComponent<BitmapText>();
    text.SetFont(engine::Content::Load<BitmapFontData>("Fonts/PixelFont.asset.json"));
    auto& hud = canvasObject.AddComponent<Game::UI::ViewControllers::GameplayViewController>();
    // The designer's reference, read the way content loading reads it.
    engine::JsonReadContext context;
    context.file = "bench";
    context.resolve = [&text](std::string_view, std::string&) -> engine::Object* { return &text; };
    const nlohmann::json fields = {{"_scoreText", "#text"}};
    engine::JsonFieldReader reader(fields, "", "Game.UI.ViewControllers.GameplayViewController", context);
    hud.Fields(reader);
    auto& score = *Game::CoreSystems::ScoreSystem::Instance();

    auto frame = [&] {
        if (score.Score() > 9000000) score.Reset();  // stays at seven digits
        score.AddScore(5);
        hud.Update();
        benchmark::DoNotOptimize(text.mesh().quads.data());
    };
    for (int i = 0; i < 100; ++i) frame();  // warm-up: the mesh reaches its size

    long frames = 0;
    gAllocations = 0;
    gCounting = true;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    gCounting = false;
    state.counters["allocs_per_frame"] = static_cast<double>(gAllocations.load()) / static_cast<double>(frames);
    state.counters["shown"] = std::stod(text.Text());
    engine::Engine::Get().Shutdown();
    engine::Content::Reset();
}
BENCHMARK(BM_HudCountUp)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
