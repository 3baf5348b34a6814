// The render test scene (tiles and the hero, from the generated art) built from content, drawn
// headless, and written by --screenshot.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"

namespace rendertest {
namespace {

namespace fs = std::filesystem;
using engine::render::Color32;

int Count(const engine::render::PixelImage& img, Color32 c, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += img.At(x, y) == c;
    return n;
}

TEST(SceneScreenshotTest, TestSceneShowsTilesAndTheHero) {
    // The shipped content, as the game loads it.
    const std::string content = WOODHEW_CONTENT_DIR;
    ASSERT_TRUE(fs::exists(fs::path(content) / "Sprites" / "hero.sheet.json")) << "no generated art (make art)";
    fs::path dir = fs::temp_directory_path() / ("woodhew-scene-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string shot = (dir / "shot.png").string();

    engine::EngineOptions o;
    o.headless = true;
    o.fixedDt = 0.02f;
    o.frames = 3;
    o.dataDir = dir.string();
    o.contentDir = content;
    // 320x160 at camera size 2.5: 32 pixels per unit, one texel per pixel.
    o.extraArgs = {"--screenshot", shot, "--window-size", "320x160"};
    auto& engine = engine::Engine::Get();
    engine.AddSystem(std::make_unique<engine::render::RenderSystem>());
    ASSERT_TRUE(engine.Init(o));
    std::string error;
    ASSERT_TRUE(engine::Content::Initialize(content, error)) << error;
    engine::LogCapture log;
    engine::SceneManager::Get().LoadScene("RenderTest");
    engine.Run();
    engine.Shutdown();
    engine::Content::Reset();
    for (const auto& e : log.Entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.message;

    auto img = engine::render::PixelImage::LoadPng(shot, error);
    ASSERT_TRUE(img) << error;
    ASSERT_EQ(img->width(), 320);
    // The camera sees y from -2 to 3: the ground's top row (y -1..0) is rows 96..127, the hero
    // (1.5 units tall, feet at 0) stands on it in the middle columns.
    const Color32 grass{76, 175, 80, 255}, shirt{191, 51, 38, 255}, sky{135, 191, 242, 255};
    EXPECT_GT(Count(*img, grass, 0, 96, 320, 104), 1000) << "no grass along the ground's top";
    EXPECT_GT(Count(*img, shirt, 144, 48, 176, 96), 100) << "no hero above the ground";
    EXPECT_GT(Count(*img, sky, 0, 0, 320, 40), 5000) << "no sky";
    if (!std::getenv("WOODHEW_KEEP_SHOT")) fs::remove_all(dir);
}

}  // namespace
}  // namespace rendertest
