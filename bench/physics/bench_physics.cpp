// Physics in a level of 5,000 static boxes with 200 boxes moved by their transforms, as the raycast
// box motor moves them: the cost of one motor ray (a fan of 9 sideways and 9 downward rays per body
// per frame, each after the body moved) and of one step with 500 triggers.
// Both are printed next to the raw Box2D cost of the same rays on this machine, as a ratio.
// Targets: a motor ray under 1 us (median over frames), a step with 500 triggers under 0.5 ms.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vec2;

constexpr int kStatics = 5000;
constexpr int kBodies = 200;
constexpr int kTriggers = 500;
constexpr int kRaysPerBody = 18;
constexpr float kSkin = 0.015f;
constexpr int kBodyLayer = 8;

// A deterministic scatter of tile positions: a ground row, then platforms above it.
std::vector<Vec2> LevelTiles() {
    std::vector<Vec2> tiles;
    for (int i = 0; i < 1000; ++i) tiles.push_back({static_cast<float>(i), 0});
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    while (static_cast<int>(tiles.size()) < kStatics)
        tiles.push_back({static_cast<float>(next() % 1000), static_cast<float>(3 + next() % 40)});
    return tiles;
}

Vec2 BodyStart(int i) { return {2.5f + static_cast<float>(i) * 4.9f, 1.2f}; }

// The motor's two fans for a 1x1 box at p moving right and down.
template <class Cast>
void Fans(Vec2 p, Cast&& cast) {
    const float lo = -0.5f + kSkin, span = 1 - 2 * kSkin;
    for (int i = 0; i <= 8; ++i) cast(Vec2{p.x + 0.5f - kSkin, p.y + lo + span * i / 8}, Vec2{1, 0}, 0.1f + kSkin);
    for (int i = 0; i <= 8; ++i) cast(Vec2{p.x + lo + span * i / 8, p.y - 0.5f + kSkin}, Vec2{0, -1}, 0.1f + kSkin);
}

struct Level {
    std::vector<engine::GameObject*> bodies;
    std::vector<engine::GameObject*> triggers;
};

Level BuildLevel(bool withTriggers) {
    engine::EngineOptions o;
    o.headless = true;
    o.fixedDt = 0.02f;
    engine::Engine::Get().Init(o);
    engine::SceneManager::Get().CreateScene("Bench");
    Level level;
    for (Vec2 t : LevelTiles()) {
        auto& g = engine::GameObject::Create("tile");
        g.transform().SetPosition({t.x, t.y, 0});
        g.AddComponent<engine::BoxCollider2D>();
    }
    for (int i = 0; i < kBodies; ++i) {
        auto& g = engine::GameObject::Create("body");
        g.SetLayer(kBodyLayer);
        Vec2 p = BodyStart(i);
        g.transform().SetPosition({p.x, p.y, 0});
        g.AddComponent<engine::BoxCollider2D>();
        level.bodies.push_back(&g);
    }
    if (withTriggers) {
        for (int i = 0; i < kTriggers; ++i) {
            auto& g = engine::GameObject::Create("trigger");
            g.transform().SetPosition({1.0f + static_cast<float>(i) * 1.97f, 1.5f + static_cast<float>(i % 3), 0});
            auto& box = g.AddComponent<engine::BoxCollider2D>();
            box.SetSize({1.5f, 1.5f});
            box.SetIsTrigger(true);
            level.triggers.push_back(&g);
        }
    }
    engine::Physics2D::SyncTransforms();
    return level;
}

void MoveBodies(Level& level, int frame) {
    for (int i = 0; i < kBodies; ++i) {
        Vec2 p = BodyStart(i);
        float dx = static_cast<float>((frame + i) % 50) * 0.05f;
        level.bodies[static_cast<size_t>(i)]->transform().SetPosition({p.x + dx, p.y, 0});
    }
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The same rays straight on a Box2D world of the same boxes: seconds per ray, median over frames.
double RawRayCost() {
    b2World world(b2Vec2(0, -9.81f));
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    auto add = [&](Vec2 p) {
        b2BodyDef def;
        def.position.Set(p.x, p.y);
        world.CreateBody(&def)->CreateFixture(&box, 0);
    };
    for (Vec2 t : LevelTiles()) add(t);
    for (int i = 0; i < kBodies; ++i) add(BodyStart(i));
    struct Closest : b2RayCastCallback {
        float fraction = 1;
        float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float f) override { return fraction = f; }
    } closest;
    std::vector<double> frames;
    float sink = 0;
    for (int frame = 0; frame < 200; ++frame) {
        auto t0 = Clock::now();
        for (int i = 0; i < kBodies; ++i) {
            Vec2 p = BodyStart(i);
            p.x += static_cast<float>((frame + i) % 50) * 0.05f;
            Fans(p, [&](Vec2 o, Vec2 d, float len) {
                closest.fraction = 1;
                world.RayCast(&closest, b2Vec2(o.x, o.y), b2Vec2(o.x + d.x * len, o.y + d.y * len));
                sink += closest.fraction;
            });
        }
        frames.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    benchmark::DoNotOptimize(sink);
    return Median(frames) / (kBodies * kRaysPerBody);
}

void BM_MotorRayFans(benchmark::State& state) {
    Level level = BuildLevel(false);
    std::vector<double> frames;
    int frame = 0, hits = 0;
    engine::Physics2D::Simulate(0.02f);  // warm up as above
    for (auto _ : state) {
        auto t0 = Clock::now();
        MoveBodies(level, frame++);
        for (auto* body : level.bodies) {
            engine::QueryFilter filter{engine::LayerMask::Everything(), true, body};
            Fans(Vec2(body->transform().position()), [&](Vec2 o, Vec2 d, float len) {
                if (engine::Physics2D::Raycast(o, d, len, filter)) ++hits;
            });
        }
        frames.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    benchmark::DoNotOptimize(hits);
    double perRay = Median(frames) / (kBodies * kRaysPerBody);
    double raw = RawRayCost();
    state.counters["median_ray_us"] = perRay * 1e6;
    state.counters["raw_box2d_ray_us"] = raw * 1e6;
    state.counters["ratio_to_raw"] = perRay / raw;
    state.counters["target_ratio"] = perRay / 1e-6;
    engine::Engine::Get().Shutdown();
}
BENCHMARK(BM_MotorRayFans)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_StepWith500Triggers(benchmark::State& state) {
    Level level = BuildLevel(true);
    std::vector<double> steps;
    int frame = 0;
    // Warm up: the first steps pair up every new shape in Box2D's broadphase.
    for (; frame < 5; ++frame) {
        MoveBodies(level, frame);
        engine::Physics2D::Simulate(0.02f);
    }
    for (auto _ : state) {
        MoveBodies(level, frame++);
        auto t0 = Clock::now();
        engine::Physics2D::Simulate(0.02f);
        steps.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    double step = Median(steps);
    std::sort(steps.begin(), steps.end());
    // Every 25th step re-tests every trigger; the slowest steps show what that costs.
    state.counters["p98_step_us"] = steps.empty() ? 0 : steps[steps.size() * 98 / 100] * 1e6;
    double raw = RawRayCost();
    state.counters["median_step_us"] = step * 1e6;
    state.counters["raw_box2d_ray_us"] = raw * 1e6;
    state.counters["step_in_raw_rays"] = step / raw;
    state.counters["target_ratio"] = step / 0.5e-3;
    engine::Engine::Get().Shutdown();
}
BENCHMARK(BM_StepWith500Triggers)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
