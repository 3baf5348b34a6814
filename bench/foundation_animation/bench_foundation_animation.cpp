// The per-frame cost of the game's frame animation:
// - 2,000 layered sprite animators (the hero, enemies, props of a busy level) each playing a
//   six-frame clip on one of two layers; target: a frame of updates under 0.3 ms and no
//   allocation once they run (allocs_per_frame 0);
// - the effect pool playing and running its effects; target: a play makes no object
//   (objects_per_play 0) and costs under 2 us.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "../common/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "foundation/effects/VfxPool.h"
#include "foundation/sprite_animation/SpriteRendererAnimator.h"

namespace {

using benchalloc::gAllocations;
using benchalloc::gCounting;

using namespace SpriteAnimationsSystem;

struct Art {
    std::vector<std::unique_ptr<engine::render::Sprite>> sprites;
    std::unique_ptr<FramesAnimationClip> clip;
    Art() {
        auto texture = std::make_shared<engine::render::Texture>(engine::render::PixelImage(8, 8, {255, 255, 255, 255}));
        clip = std::make_unique<FramesAnimationClip>();
        clip->SetName("run");
        for (int i = 0; i < 6; ++i) {
            sprites.push_back(std::make_unique<engine::render::Sprite>(texture, engine::Rect{0, 0, 8, 8}));
            clip->Frames.push_back({sprites.back().get(), 0, {}});
        }
    }
};

void StartEngine() {
    engine::EngineOptions o;
    o.headless = true;
    o.fixedDt = 1.0f / 60.0f;
    engine::Engine::Get().Init(o);
    engine::SceneManager::Get().CreateScene("Bench");
}

void BM_LayeredAnimators(benchmark::State& state) {
    StartEngine();
    Art art;
    for (int i = 0; i < 2000; ++i) {
        auto& go = engine::GameObject::Create("Animated");
        go.AddComponent<engine::render::SpriteRenderer>();
        auto& animator = go.AddComponent<SpriteRendererAnimator>();
        animator.SetAnimation(i % 2, art.clip.get());
    }
    engine::Engine::Get().Step(2);
    long frames = 0;
    gAllocations = 0;
    gCounting = true;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine::Engine::Get().Step(1);
        ++frames;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    gCounting = false;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(gAllocations) / frames : 0;
    state.counters["target_ratio"] = frames ? ms / frames / 0.3 : 0;
    engine::Engine::Get().Shutdown();
}
BENCHMARK(BM_LayeredAnimators)->Unit(benchmark::kMillisecond);

void BM_VfxPoolPlay(benchmark::State& state) {
    StartEngine();
    Art art;
    std::vector<engine::Ref<engine::render::Sprite>> frames;
    for (auto& s : art.sprites) frames.emplace_back(s.get());
    auto& go = engine::GameObject::Create("Vfx");
    auto& pool = go.AddComponent<Game::Graphics::VfxPool>();
    engine::Engine::Get().Step(1);
    const size_t objectsBefore = engine::AllSceneObjects(true).size();
    long plays = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Keep the pool busy but never full: a play, and every 10 plays a frame of updates
        // (seven frames of effect life: at most 70 running).
        pool.Play(frames, 60.0f, {0, 0, 0}, false, 0, "Default");
        if (++plays % 10 == 0) engine::Engine::Get().Step(1);
    }
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    state.counters["target_ratio"] = plays ? us / plays / 2.0 : 0;
    state.counters["objects_per_play"] =
        plays ? static_cast<double>(engine::AllSceneObjects(true).size() - objectsBefore) / plays : 0;
    engine::Engine::Get().Shutdown();
}
BENCHMARK(BM_VfxPoolPlay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
