// BM_PickupsAndHazardsFrame: the frame of a level of 5,000 tiles with 500 coins, 200 hit areas each
// with a victim standing in it, and 50 cannons (firing once every 25 s, so the timed frames hold no
// shot), built from the shipped templates, against a frame of the same count of empty behaviours in
// the same run. Printed: the objects' cost per object per frame (the tiles-only frame taken off),
// the empty behaviour's, their ratio and heap allocations per frame after warm-up.
// Target: at most 10 empty behaviours per object ("target_ratio" = ratio / 10), none allocated.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "../common/AllocationCounter.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "flow/properties/PrefabProperties.h"
#include "hero/characters/IKillable.h"

namespace {

using benchalloc::gAllocations;
using benchalloc::gCounting;
using Clock = std::chrono::steady_clock;

constexpr int kTiles = 5000, kCoins = 500, kHitAreas = 200, kCannons = 50;
constexpr int kObjects = kCoins + kHitAreas * 2 + kCannons;

struct Empty : engine::Behaviour {
    void Update() override {}
};

// A victim that takes every hit and keeps nothing.
struct Victim : engine::Behaviour, Game::Gameplay::Characters::IKillable {
    int hits = 0;
    bool Alive() const override { return true; }
    bool TakeDamage(int, Game::Gameplay::Characters::DamageSources, engine::Transform*) override { return ++hits, true; }
    void Heal(int) override {}
};
WOODHEW_TYPE(Victim, "Bench.LevelObjects.Victim") {}

bool StartEngine(std::string& error) {
    engine::EngineOptions o;
    o.headless = true;
    o.fixedDt = 1.0f / 60.0f;
    if (!engine::Engine::Get().Init(o)) return error = "engine", false;
    engine::physics::Install(engine::Engine::Get());
    engine::tween::Install(engine::Engine::Get());
    engine::SceneManager::Get().CreateScene("Bench");
    return engine::Content::Initialize(WOODHEW_CONTENT_DIR, error);
}

void Tiles() {
    for (int i = 0; i < kTiles; ++i) {
        auto& tile = engine::GameObject::Create("tile");
        tile.SetLayer(10);
        tile.transform().SetPosition({static_cast<float>(i % 1000), -1.0f - static_cast<float>(i / 1000) * 8, 0});
        tile.AddComponent<engine::BoxCollider2D>();
    }
}

engine::GameObject& Place(const char* name, float x, float y) {
    const engine::GameObject* templ = engine::Content::LoadTemplate(std::string("Templates/") + name + ".template.json");
    return engine::Instantiate(*templ, {x, y, 0}, engine::Quaternion::Identity());
}

void Objects() {
    for (int i = 0; i < kCoins; ++i) Place(i % 3 ? "Coin1" : "Coin5", static_cast<float>(i * 2 % 1000), 2);
    for (int i = 0; i < kHitAreas; ++i) {
        const float x = static_cast<float>(i * 5 % 1000) + 0.5f;
        Place("Spikes", x, 0);
        auto& victim = engine::GameObject::Create("victim");
        victim.transform().SetPosition({x, 0.2f, 0});
        victim.AddComponent<engine::BoxCollider2D>().SetSize({0.4f, 0.4f});
        victim.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
        victim.AddComponent<Victim>();
    }
    for (int i = 0; i < kCannons; ++i) {
        engine::GameObject& cannon = Place("Cannon", static_cast<float>(i * 20 % 1000), 6);
        auto entry = std::make_shared<Game::Gameplay::Common::PrefabPropertiesKeyValue>();
        entry->Key = "shoot_rate";
        entry->ValueType = Game::Gameplay::Common::PrefabPropertiesKeyValue::ValueTypes::Float;
        entry->Value = "0.04";
        cannon.GetComponent<Game::Gameplay::Common::PrefabProperties>()->SetKeyValues({entry});
    }
}

double FrameSeconds(int frames) {
    const auto t0 = Clock::now();
    engine::Engine::Get().Step(frames);
    return std::chrono::duration<double>(Clock::now() - t0).count() / frames;
}

void BM_PickupsAndHazardsFrame(benchmark::State& state) {
    std::string error;
    if (!StartEngine(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    constexpr int kFrames = 60;
    // Empty behaviours on an empty world: the baseline, in this run.
    engine::Engine::Get().Step(2);
    const double nothing = FrameSeconds(kFrames);
    std::vector<engine::GameObject*> empties;
    for (int i = 0; i < kObjects; ++i) {
        empties.push_back(&engine::GameObject::Create("empty"));
        empties.back()->AddComponent<Empty>();
    }
    engine::Engine::Get().Step(2);
    const double emptySeconds = FrameSeconds(kFrames) - nothing;
    for (auto* e : empties) engine::DestroyImmediate(e);
    Tiles();
    engine::Engine::Get().Step(2);
    const double tilesSeconds = FrameSeconds(kFrames);
    double objectsSeconds = 0;
    long frames = 0;
    Objects();
    engine::Engine::Get().Step(120);  // started, entered, first hits given
    gAllocations = 0;
    for (auto _ : state) {
        gCounting = true;
        objectsSeconds += FrameSeconds(kFrames) * kFrames;
        gCounting = false;
        frames += kFrames;
    }
    const double perObject = (objectsSeconds / static_cast<double>(frames) - tilesSeconds) / kObjects * 1e9;
    const double emptyPerObject = emptySeconds / kObjects * 1e9;
    state.counters["objects"] = kObjects;
    state.counters["ns_per_object"] = perObject;
    state.counters["empty_ns_per_object"] = emptyPerObject;
    state.counters["ratio"] = perObject / emptyPerObject;
    state.counters["target_ratio"] = perObject / emptyPerObject / 10.0;
    state.counters["allocs_per_frame"] = static_cast<double>(gAllocations.load()) / static_cast<double>(frames);
    engine::Engine::Get().Shutdown();
    engine::Content::Reset();
}
BENCHMARK(BM_PickupsAndHazardsFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
