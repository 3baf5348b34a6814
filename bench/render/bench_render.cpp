// CPU cost of a frame's world pass: culling, sorting and building batches (no GPU submission).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tile.h"
#include "engine/render/Tilemap.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/render/WorldPass.h"

namespace {

using namespace engine::render;

// Owns the textures and sprites that renderers and tiles point to by raw pointer, so it has to
// outlive the scene: each benchmark declares it first, and it goes away only after Measure has
// shut the engine down. The camera is not owned; it is the component that Start adds to the scene.
struct World {
    std::vector<std::shared_ptr<Texture>> textures;
    std::vector<std::unique_ptr<Sprite>> sprites;
    Camera* camera = nullptr;
};

// The render system has to be added before Init, and the scene has to exist before the camera
// object is created in it.
void Start(World& w) {
    engine::EngineOptions o;
    o.headless = true;
    o.fixedDt = 0.02f;
    o.extraArgs = {"--window-size", "1920x1080"};
    engine::Engine::Get().AddSystem(std::make_unique<RenderSystem>());
    engine::Engine::Get().Init(o);
    engine::SceneManager::Get().CreateScene("Bench");
    auto& cam = engine::GameObject::Create("Camera");
    cam.transform().SetPosition({0, 0, -10});
    w.camera = &cam.AddComponent<Camera>();
    // The size is half the view's height, so the view is 64 units high and about 113.8 wide at
    // 16:9. The sprite centres below span -50 to 49 by -30 to 29 and so fall inside it.
    w.camera->SetOrthographicSize(32);
}

// Runs the world pass `state` times and reports the median-friendly time per pass.
void Measure(benchmark::State& state, World& w, double targetMs) {
    // Made once, outside the loop, so that their construction is not part of the timed work.
    SpriteBatch batch;
    WorldPass pass;
    View view = w.camera->ViewFor(1920, 1080);
    double total = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        // Inside the timed span, because a real frame also has to empty the batch before it fills
        // it again.
        batch.Clear();
        auto stats = pass.Build(*w.camera, view, 1.0, batch);
        // Keeps the compiler from dropping the result as unused, and with it work that counts
        // towards the time.
        benchmark::DoNotOptimize(stats);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    // This is the mean over all passes: 300 ms over 200 passes gives 1.5 ms, which against a
    // target of 1.5 is a target_ratio of 1. Below 1 the target is met.
    double ms = total / static_cast<double>(state.iterations());
    // The batch still holds the last pass, so both counts describe one frame and not the sum of
    // all passes.
    state.counters["quads"] = static_cast<double>(batch.quadCount());
    state.counters["batches"] = static_cast<double>(batch.batches().size());
    state.counters["target_ratio"] = ms / targetMs;
    // The library may call a benchmark function several times while it looks for an iteration
    // count. Each call starts the engine anew, so each has to end it.
    engine::Engine::Get().Shutdown();
}

// Target: 10,000 sprites in view, of 50 sheets, across all sorting layers: under 1.5 ms.
void BM_WorldPass10kSprites(benchmark::State& state) {
    World w;
    Start(w);
    for (int i = 0; i < 50; ++i) {
        w.textures.push_back(std::make_shared<Texture>(PixelImage(64, 64, Color32{255, 255, 255, 255})));
        w.sprites.push_back(Sprite::Create(w.textures.back(), {0.5f, 0.5f}, 32));
    }
    const char* layers[] = {"Background", "Default", "Entities", "Foreground"};
    uint32_t seed = 1;
    // A fixed seed and 32-bit wrap-around give the same scene on every run, so results can be
    // compared. The first draw is 1015568748, which puts the first sprite at x = 48 - 50 = -2; the
    // braces in the SetPosition call make sure that x is drawn before y.
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int i = 0; i < 10000; ++i) {
        auto& go = engine::GameObject::Create("s");
        go.transform().SetPosition({static_cast<float>(next() % 100) - 50.0f, static_cast<float>(next() % 60) - 30.0f, 0});
        auto& sr = go.AddComponent<SpriteRenderer>();
        sr.SetSprite(w.sprites[next() % 50].get());
        sr.SetSortingLayerName(layers[next() % 4]);
        sr.SetSortingOrder(static_cast<int>(next() % 10));
    }
    Measure(state, w, 1.5);
}
BENCHMARK(BM_WorldPass10kSprites)->Unit(benchmark::kMillisecond);

// Target: a 200 x 60 tile map in view: under 0.5 ms.
void BM_WorldPassTilemap200x60(benchmark::State& state) {
    World w;
    Start(w);
    w.camera->SetOrthographicSize(57);  // 203 x 114 units on a 16:9 screen
    // The middle of the 200 by 60 cells filled below.
    w.camera->transform().SetPosition({100, 30, -10});
    w.textures.push_back(std::make_shared<Texture>(PixelImage(128, 128, Color32{255, 255, 255, 255})));
    // The map is handed raw tile pointers, so the tiles have to stay alive until Measure returns.
    std::vector<std::unique_ptr<Tile>> tiles;
    for (int i = 0; i < 16; ++i) {
        // Cuts the one texture into a 4 by 4 grid of 32-pixel squares: i = 6 is column 2, row 1,
        // so its corner is at (64, 32).
        w.sprites.push_back(std::make_unique<Sprite>(w.textures[0], engine::Rect{float(i % 4) * 32, float(i / 4) * 32, 32, 32},
                                                     engine::Vec2{0.5f, 0.5f}, 32.0f));
        tiles.push_back(std::make_unique<Tile>());
        tiles.back()->sprite.Reset(w.sprites.back().get());
    }
    auto& go = engine::GameObject::Create("Tilemap");
    auto& map = go.AddComponent<Tilemap>();
    go.AddComponent<TilemapRenderer>();
    // Neighbouring cells get different tiles: since 7 and 16 share no factor, any 16 cells in a
    // row use all 16 tiles. Cell (2, 1) gets (14 + 3) % 16 = 1.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) map.SetTile({x, y, 0}, tiles[static_cast<size_t>((x * 7 + y * 3) % 16)].get());
    Measure(state, w, 0.5);
}
BENCHMARK(BM_WorldPassTilemap200x60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
