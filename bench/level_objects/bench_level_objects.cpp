// Platforms over a level of 5,000 static tiles: 300 A/B platforms and 100 conveyor belts, each with
// a raycast-moved rider on it. One platform frame is the platform's Update, which casts its fan and
// moves its rider through the rider's own Move. It is set against the same number of plain
// Physics2D::Raycast calls, from the same places, timed in the same run.
// Printed: the time per platform frame, the rays it and its rider cast, the same rays alone, their
// ratio and heap allocations per frame. Target: ratio at most 2 ("target_ratio" = ratio / 2 <= 1)
// and no allocation (allocs_per_frame 0).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../common/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "flow/properties/PrefabProperties.h"
#include "hero/CharacterController2d.h"
#include "level_objects/platforms/ConveyorBelt.h"
#include "level_objects/platforms/MovingPlatformAB.h"

namespace {

using benchalloc::gAllocations;
using benchalloc::gCounting;
using Clock = std::chrono::steady_clock;
using engine::Vec2;
using Game::Gameplay::CharacterController2d;

constexpr int kTiles = 5000;
constexpr int kPlatforms = 300;
constexpr int kBelts = 100;
constexpr int kGround = 10;
constexpr int kRider = 8;
constexpr float kLane = 8;

void SetFields(engine::Component& c, const nlohmann::json& fields, engine::Object* box, engine::Object* bag) {
    engine::JsonReadContext context;
    context.file = "bench";
    context.resolve = [box, bag](std::string_view ref, std::string&) -> engine::Object* { return ref == "#bag" ? bag : box; };
    engine::JsonFieldReader reader(fields, "", engine::TypeRegistry::DisplayName(typeid(c)), context);
    c.Fields(reader);
}

Game::Gameplay::Common::PrefabProperties& Bag(engine::GameObject& g, std::vector<std::pair<std::string, std::string>> keys) {
    auto& bag = g.AddComponent<Game::Gameplay::Common::PrefabProperties>();
    std::vector<Game::Gameplay::Common::KeyValuePtr> entries;
    for (auto& [k, v] : keys) {
        auto e = std::make_shared<Game::Gameplay::Common::PrefabPropertiesKeyValue>();
        e->Key = k;
        e->Value = v;
        entries.push_back(e);
    }
    bag.SetKeyValues(std::move(entries));
    return bag;
}

engine::BoxCollider2D& Box(const char* name, Vec2 p, Vec2 size, int layer) {
    auto& g = engine::GameObject::Create(name);
    g.SetLayer(layer);
    g.transform().SetPosition({p.x, p.y, 0});
    auto& box = g.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    return box;
}

CharacterController2d& Rider(Vec2 feet) {
    auto& box = Box("rider", {feet.x, feet.y + 0.5f}, {0.8f, 1}, kRider);
    auto& motor = box.gameObject().AddComponent<CharacterController2d>();
    SetFields(motor, {{"_boxCollider2D", "#box"}, {"_groundLayerMask", {kGround}}}, &box, nullptr);
    return motor;
}

struct Level {
    std::vector<engine::Behaviour*> platforms;  // A/B platforms, then belts
    int rays = 0;                               // per frame of all of them, platforms' and riders'
};

Level Build() {
    engine::EngineOptions o;
    o.headless = true;
    o.fixedDt = 1.0f / 60.0f;
    engine::Engine::Get().Init(o);
    engine::physics::Install(engine::Engine::Get());
    engine::SceneManager::Get().CreateScene("Bench");
    engine::PhysicsLayers::ResetToDefault();
    Level level;
    const int lanes = kPlatforms + kBelts;
    int tiles = 0;
    for (int x = 0; x < static_cast<int>(lanes * kLane) && tiles < kTiles; ++x, ++tiles) Box("tile", {x + 0.5f, -0.5f}, {1, 1}, kGround);
    uint32_t seed = 7;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (; tiles < kTiles; ++tiles) Box("tile", {static_cast<float>(next() % (lanes * 8)), 20.0f + static_cast<float>(next() % 30)}, {1, 1}, kGround);
    for (int i = 0; i < lanes; ++i) {
        const float x = i * kLane + 2;
        const bool belt = i >= kPlatforms;
        auto& box = Box(belt ? "belt" : "platform", {x, 4}, {3, 0.5f}, kGround);
        auto& g = box.gameObject();
        g.SetActive(false);
        engine::Behaviour* piece = nullptr;
        if (belt) {
            auto& bag = Bag(g, {{"width", "3"}, {"speed", "2"}, {"move_right", "true"}});
            auto& b = g.AddComponent<Game::Gameplay::Common::ConveyorBelt>();
            SetFields(b, {{"_boxCollider2D", "#box"}, {"_prefabProperties", "#bag"}, {"_passengersMask", {kRider}}}, &box, &bag);
            piece = &b;
        } else {
            auto& bag = Bag(g, {{"offset_max_x", "3"}, {"speed", "2"}, {"wait_duration", "0.2"}});
            auto& p = g.AddComponent<Game::Gameplay::Platforms::MovingPlatformAB>();
            SetFields(p, {{"_boxCollider2D", "#box"}, {"_prefabProperties", "#bag"}, {"_passengersMask", {kRider}}}, &box, &bag);
            piece = &p;
        }
        g.SetActive(true);
        Rider({x, 4.25f});
        level.platforms.push_back(piece);
    }
    return level;
}

// The rays of one frame, as the platforms and their riders cast them: a platform's fan of 9 (the
// belt's 10 at its 0.3 step) up from its top, a rider's two fans of 9 each around its box.
double RaysOnly(const Level& level, int& rays) {
    const engine::QueryFilter filter{engine::LayerMask::Of(kRider), false, nullptr};
    const engine::QueryFilter ground{engine::LayerMask::Of(kGround), false, nullptr};
    rays = 0;
    const auto start = Clock::now();
    for (engine::Behaviour* p : level.platforms) {
        const engine::Vec3 at = p->transform().position();
        const int fan = p->TypeName() == "Game.Gameplay.Common.ConveyorBelt" ? 10 : 9;
        for (int i = 0; i < fan; ++i) {
            benchmark::DoNotOptimize(engine::Physics2D::Raycast({at.x - 1.5f + 3.0f * i / (fan - 1), at.y + 0.235f}, {0, 1}, 0.05f, filter));
            ++rays;
        }
        for (int i = 0; i < 9; ++i) {
            benchmark::DoNotOptimize(engine::Physics2D::Raycast({at.x - 0.4f + 0.1f * i, at.y + 0.26f}, {0, -1}, 0.05f, ground));
            benchmark::DoNotOptimize(engine::Physics2D::Raycast({at.x + 0.385f, at.y + 0.26f + 0.12f * i}, {1, 0}, 0.05f, ground));
            rays += 2;
        }
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_PlatformFrame(benchmark::State& state) {
    Level level = Build();
    engine::Engine::Get().Step(5);  // starts, first moves, every collider on its own body
    double platformSeconds = 0, raySeconds = 0;
    int rays = 0;
    long frames = 0;
    gAllocations = 0;
    for (auto _ : state) {
        gCounting = true;
        const auto start = Clock::now();
        for (engine::Behaviour* p : level.platforms) p->Update();
        platformSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        gCounting = false;
        raySeconds += RaysOnly(level, rays);
        ++frames;
    }
    const double perPlatform = static_cast<double>(frames) * static_cast<double>(level.platforms.size());
    state.counters["us_per_platform_frame"] = platformSeconds / perPlatform * 1e6;
    state.counters["rays_per_platform_frame"] = static_cast<double>(rays) / static_cast<double>(level.platforms.size());
    state.counters["us_same_rays"] = raySeconds / perPlatform * 1e6;
    state.counters["ratio"] = platformSeconds / raySeconds;
    state.counters["target_ratio"] = platformSeconds / raySeconds / 2;
    state.counters["allocs_per_frame"] = static_cast<double>(gAllocations.load()) / static_cast<double>(frames);
    engine::Engine::Get().Shutdown();
}
BENCHMARK(BM_PlatformFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
