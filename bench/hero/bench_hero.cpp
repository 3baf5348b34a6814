// The raycast box motor in a level of 5,000 static tiles: 200 bodies walk to and fro on the ground
// between walls, each calling Move once per frame with a sideways and a downward displacement, so
// every Move casts both fans (18 rays at the defaults) after the body moved in the frame before.
// Printed: the time per Move and per ray, rays per Move, and heap allocations per Move.
// Target: a Move allocates nothing (allocs_per_move 0).

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "../common/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "hero/CharacterController2d.h"

namespace {

using benchalloc::gAllocations;
using benchalloc::gCounting;

using engine::Vec2;
using Game::Gameplay::CharacterController2d;

constexpr int kTiles = 5000;
constexpr int kBodies = 200;
constexpr int kGround = 10;
constexpr int kBodyLayer = 8;
constexpr float kLane = 5.0f;  // each body walks in its own lane between two walls

engine::GameObject& Tile(Vec2 p) {
    auto& g = engine::GameObject::Create("tile");
    g.SetLayer(kGround);
    g.transform().SetPosition({p.x, p.y, 0});
    g.AddComponent<engine::BoxCollider2D>();
    return g;
}

// A ground row, a wall at each lane's ends, then platforms scattered above.
std::vector<CharacterController2d*> BuildLevel() {
    engine::EngineOptions o;
    o.headless = true;
    o.fixedDt = 0.02f;
    engine::Engine::Get().Init(o);
    engine::SceneManager::Get().CreateScene("Bench");
    engine::PhysicsLayers::ResetToDefault();
    int tiles = 0;
    const int width = static_cast<int>(kBodies * kLane) + 1;
    for (int x = 0; x < width; ++x, ++tiles) Tile({static_cast<float>(x), 0});
    for (int i = 0; i <= kBodies; ++i, ++tiles) Tile({static_cast<float>(i) * kLane, 1});
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (; tiles < kTiles; ++tiles)
        Tile({static_cast<float>(next() % width), static_cast<float>(4 + next() % 40)});

    std::vector<CharacterController2d*> bodies;
    for (int i = 0; i < kBodies; ++i) {
        auto& g = engine::GameObject::Create("body");
        g.SetLayer(kBodyLayer);
        g.transform().SetPosition({static_cast<float>(i) * kLane + 2.5f, 1.0f, 0});
        auto& box = g.AddComponent<engine::BoxCollider2D>();
        auto& motor = g.AddComponent<CharacterController2d>();
        // Designer values as a template gives them, read the way content loading reads them.
        engine::JsonReadContext context;
        context.file = "bench";
        context.resolve = [&box](std::string_view, std::string&) -> engine::Object* { return &box; };
        const nlohmann::json fields = {{"_boxCollider2D", "#box"}, {"_groundLayerMask", {kGround}}};
        engine::JsonFieldReader reader(fields, "", "Game.Gameplay.CharacterController2d", context);
        motor.Fields(reader);
        bodies.push_back(&motor);
    }
    return bodies;
}

void BM_Move(benchmark::State& state) {
    std::vector<CharacterController2d*> bodies = BuildLevel();
    std::vector<float> direction(bodies.size(), 1.0f);
    auto frame = [&] {
        for (size_t i = 0; i < bodies.size(); ++i) {
            CharacterController2d& body = *bodies[i];
            body.Move({direction[i] * 0.1f, -0.05f});
            if (body.State.Right) direction[i] = -1;
            if (body.State.Left) direction[i] = 1;
        }
    };
    // Settles every body on the ground; a collider gets its own body at its first move.
    for (int i = 0; i < 3; ++i) frame();
    const CharacterController2d& any = *bodies.front();
    const int raysPerMove = (any.HorizontalRaycasts() + 1) + (any.VerticalRaycasts() + 1);

    gAllocations = 0;
    gCounting = true;
    for (auto _ : state) frame();
    gCounting = false;

    const double moves = static_cast<double>(state.iterations()) * static_cast<double>(bodies.size());
    state.counters["rays_per_move"] = raysPerMove;
    state.counters["allocs_per_move"] = static_cast<double>(gAllocations.load()) / moves;
    state.counters["moves"] = benchmark::Counter(moves, benchmark::Counter::kIsRate);
    state.counters["us_per_ray"] =
        benchmark::Counter(moves * raysPerMove / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Engine::Get().Shutdown();
}
BENCHMARK(BM_Move)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
