// The two shared paths the game runs most of its effects through:
// - the proximity poll of the "in trigger with tag" components, among 2,000 colliders with the
//   tagged one 25th in overlap order (a full buffer); target: a poll allocates nothing
//   (allocs_per_poll 0);
// - the effects pool playing one-shots; target: a play makes no object or source
//   (objects_per_play 0, sources_per_play 0).

#include <benchmark/benchmark.h>

#include <vector>

#include "../common/AllocationCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "foundation/audio/SfxAudioSourcesPool.h"
#include "foundation/utils/misc/ProximityPoll.h"

namespace {

using benchalloc::gAllocations;
using benchalloc::gCounting;

void StartEngine() {
    engine::EngineOptions o;
    o.headless = true;
    o.fixedDt = 0.02f;
    engine::Engine::Get().Init(o);
    engine::SceneManager::Get().CreateScene("Bench");
    engine::physics::Install(engine::Engine::Get());
    engine::audio::Install(engine::Engine::Get());
}

void BM_ProximityPoll(benchmark::State& state) {
    StartEngine();
    for (int i = 0; i < 2000; ++i) {
        auto& g = engine::GameObject::Create("Crate");
        // 25 at the poll's centre (the tagged one last), the rest spread along the level.
        g.transform().SetPosition({i <= 24 ? 0.0f : 10.0f + static_cast<float>(i) * 0.5f, 0, 0});
        g.AddComponent<engine::BoxCollider2D>();
        if (i == 24) g.SetTag("Player");
    }
    QTools::Modules::Misc::ProximityPoll::Buffer buffer{};
    const std::string tag = "Player";
    engine::Engine::Get().Step(1);
    long polls = 0;
    gAllocations = 0;
    gCounting = true;
    for (auto _ : state) {
        float next = 0;
        benchmark::DoNotOptimize(QTools::Modules::Misc::ProximityPoll::Tick(next, {0, 0}, 1.0f, tag, buffer));
        ++polls;
    }
    gCounting = false;
    state.counters["allocs_per_poll"] = static_cast<double>(gAllocations.load()) / static_cast<double>(polls);
    engine::Engine::Get().Shutdown();
}
BENCHMARK(BM_ProximityPoll);

void BM_SfxPoolPlay(benchmark::State& state) {
    StartEngine();
    auto* pool = Core::Audio::SfxAudioSourcesPool::Instance();
    auto* clip = engine::audio::AudioClip::Create("hit", std::vector<float>(4800, 0.1f), 1, 48000);
    engine::Engine::Get().Step(1);
    const size_t objects = engine::AllSceneObjects(true).size();
    const size_t sources = pool->gameObject().GetComponents<engine::audio::AudioSource>().size();
    long plays = 0;
    for (auto _ : state) {
        pool->Play(clip);
        if (++plays % 64 == 0) {
            state.PauseTiming();
            for (auto& s : pool->Sources()) s->Stop();
            state.ResumeTiming();
        }
    }
    state.counters["objects_per_play"] =
        static_cast<double>(engine::AllSceneObjects(true).size() - objects) / static_cast<double>(plays);
    state.counters["sources_per_play"] =
        static_cast<double>(pool->gameObject().GetComponents<engine::audio::AudioSource>().size() - sources) /
        static_cast<double>(plays);
    engine::Engine::Get().Shutdown();
}
BENCHMARK(BM_SfxPoolPlay);

}  // namespace

BENCHMARK_MAIN();
