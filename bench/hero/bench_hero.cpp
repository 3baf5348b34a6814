// The raycast box motor in a level of 5,000 static tiles: 200 bodies walk to and fro on the ground
// between walls, each calling Move once per frame with a sideways and a downward displacement, so
// every Move casts both fans (18 rays at the defaults) after the body moved in the frame before.
// Printed: the time per Move and per ray, rays per Move, and heap allocations per Move.
// Target: a Move allocates nothing (allocs_per_move 0).
//
// BM_HeroFrame: the shipped lumberjack's whole frame (input, controller, animator, sprite
// animator, motor) running to and fro on the ground (arg 0) or gliding through the air (arg 1),
// against one Move of a plain body with the same box and ray fans in the same place, timed in the
// same run. Printed: both times, their ratio and allocations per hero frame after warm-up.
// Target: a hero frame costs at most 2 Moves ("target_ratio" = ratio / 2) and allocates nothing.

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
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "foundation/sprite_animation/SpriteRendererAnimator.h"
#include "hero/CharacterController2d.h"
#include "hero/input/ICharacterInputMap.h"
#include "hero/input/PlayerCharacterInput.h"
#include "hero/woodhew/WoodhewAnimator.h"
#include "hero/woodhew/WoodhewCharacterController.h"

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

// The player's stick and jump button, as the bench sets them.
class BenchInput : public engine::Behaviour, public Game::Input::ICharacterInputMap {
public:
    float horizontal = 0;
    bool jump = false;
    float HorizontalAxis() const override { return horizontal; }
    float VerticalAxis() const override { return 0; }
    bool GetButton(Game::Input::CharacterInputActions a) const override {
        return jump && a == Game::Input::CharacterInputActions::Jump;
    }
    bool GetButtonDown(Game::Input::CharacterInputActions) const override { return false; }
    bool GetButtonUp(Game::Input::CharacterInputActions) const override { return false; }
};
WOODHEW_TYPE(BenchInput, "Bench.Hero.BenchInput") {}

using Game::Gameplay::Characters::Woodhew::WoodhewAnimator;
using Game::Gameplay::Characters::Woodhew::WoodhewCharacterController;
using Clock = std::chrono::steady_clock;

void BM_HeroFrame(benchmark::State& state) {
    const bool air = state.range(0) == 1;
    engine::EngineOptions o;
    o.headless = true;
    o.fixedDt = 1.0f / 60.0f;
    o.contentDir = WOODHEW_CONTENT_DIR;
    engine::Engine::Get().Init(o);
    engine::physics::Install(engine::Engine::Get());
    std::string error;
    if (!engine::Content::Initialize(WOODHEW_CONTENT_DIR, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::SceneManager::Get().CreateScene("Bench");
    // A ground row 400 units long, platforms scattered above it.
    uint32_t seed = 777;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int x = -200; x <= 200; ++x) Tile({static_cast<float>(x), -0.5f});
    for (int i = 0; i < 1500; ++i)
        Tile({static_cast<float>(static_cast<int>(next() % 400) - 200), static_cast<float>(8 + next() % 40)});
    const float startY = air ? 300.0f : 0.0f;

    // The hero, its input adapter replaced by the bench's before it wakes.
    const engine::GameObject* templ = engine::Content::LoadTemplate("Templates/Woodhew.template.json");
    auto& holder = engine::GameObject::Create("holder");
    holder.SetActive(false);
    auto& heroGo = engine::Instantiate(*templ, &holder.transform());
    heroGo.transform().SetLocalPosition({0, startY, 0});
    engine::DestroyImmediate(heroGo.GetComponent<Game::Input::PlayerCharacterInput>());
    auto& input = heroGo.AddComponent<BenchInput>();
    holder.SetActive(true);
    auto& hero = *heroGo.GetComponent<WoodhewCharacterController>();
    hero.SetIsMainPlayer(true);
    auto& heroMotor = *hero.CharacterController();
    auto& animator = *hero.Animator();
    auto& sprites = *animator.Animator();

    // The plain body: the same box and fans, a little behind the hero.
    auto& bodyGo = engine::GameObject::Create("body");
    bodyGo.SetLayer(kBodyLayer);
    bodyGo.transform().SetPosition({-2, startY, 0});
    auto& box = bodyGo.AddComponent<engine::BoxCollider2D>();
    box.SetSize(heroMotor.BoxCollider()->size());
    box.SetOffset(heroMotor.BoxCollider()->offset());
    auto& body = bodyGo.AddComponent<CharacterController2d>();
    {
        engine::JsonReadContext context;
        context.file = "bench";
        context.resolve = [&box](std::string_view, std::string&) -> engine::Object* { return &box; };
        const nlohmann::json fields = {{"_boxCollider2D", "#box"}, {"_groundLayerMask", {kGround}}};
        engine::JsonFieldReader reader(fields, "", "Game.Gameplay.CharacterController2d", context);
        body.Fields(reader);
    }

    input.jump = air;
    input.horizontal = 1;
    engine::Engine::Get().Step(30);  // wakes and starts everything, lands the hero on the ground
    constexpr int kBatch = 600;
    double heroSeconds = 0, moveSeconds = 0;
    long frames = 0;
    float direction = 1;
    gAllocations = 0;
    for (auto _ : state) {
        // Between batches (untimed): turn round, and in the air start the glide over again.
        direction = -direction;
        input.horizontal = direction;
        if (air) {
            hero.transform().SetPosition({0, startY, 0});
            bodyGo.transform().SetPosition({-2, startY, 0});
        }
        gCounting = true;
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            hero.Update();
            heroMotor.Update();
            animator.Update();
            sprites.Update();
        }
        const auto t1 = Clock::now();
        const float dy = air ? -4.0f / 60.0f : -0.05f / 60.0f;
        for (int i = 0; i < kBatch; ++i) body.Move({direction * 8.0f / 60.0f, dy});
        const auto t2 = Clock::now();
        gCounting = false;
        heroSeconds += std::chrono::duration<double>(t1 - t0).count();
        moveSeconds += std::chrono::duration<double>(t2 - t1).count();
        frames += kBatch;
    }
    const double heroUs = heroSeconds / static_cast<double>(frames) * 1e6;
    const double moveUs = moveSeconds / static_cast<double>(frames) * 1e6;
    state.counters["us_per_hero_frame"] = heroUs;
    state.counters["us_per_move"] = moveUs;
    state.counters["ratio"] = heroUs / moveUs;
    state.counters["target_ratio"] = heroUs / moveUs / 2.0;
    state.counters["allocs_per_frame"] = static_cast<double>(gAllocations.load()) / static_cast<double>(frames);
    state.counters["grounded"] = heroMotor.State.Below ? 1 : 0;
    state.counters["gliding"] = hero.SlowFalling() ? 1 : 0;
    engine::Engine::Get().Shutdown();
    engine::Content::Reset();
}
BENCHMARK(BM_HeroFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
