// Screenshots from the command line options: the last frame, or frame N.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace rendertest {
namespace {

using engine::render::Color32;

// Runs a headless game of `frames` frames whose camera clears to red for two frames, then blue.
engine::render::PixelImage RunAndRead(const std::vector<std::string>& args, int frames, const std::string& png) {
    engine::EngineOptions o;
    o.headless = true;
    o.fixedDt = 0.02f;
    o.frames = frames;
    o.dataDir = std::filesystem::temp_directory_path().string();
    o.extraArgs = args;
    // The engine is one shared instance and the test below runs this twice, so each run must end
    // in Shutdown before the next Init.
    auto& engine = engine::Engine::Get();
    engine.AddSystem(std::make_unique<engine::render::RenderSystem>());
    EXPECT_TRUE(engine.Init(o));
    engine::SceneManager::Get().CreateScene("Shot");
    auto& go = engine::GameObject::Create("Camera");
    auto& cam = go.AddComponent<engine::render::Camera>();
    cam.SetBackgroundColor(engine::Color::Red());
    engine.Step(2);
    cam.SetBackgroundColor(engine::Color::Blue());
    // The two red frames are already spent, so frames must be above 2 for any blue frame to
    // follow.
    engine.Step(frames - 2);
    EXPECT_EQ(engine::render::Screen::width(), 24);
    // The PNG is read back only after shutdown, so a shot written as late as that is still found.
    engine.Shutdown();
    std::string error;
    auto img = engine::render::PixelImage::LoadPng(png, error);
    EXPECT_TRUE(img) << error;
    // A failed read gives an empty image; callers check its size before they read a pixel.
    return img ? *img : engine::render::PixelImage{};
}

TEST(ScreenshotTest, WritesTheLastFrameOrTheAskedFrame) {
    auto dir = std::filesystem::temp_directory_path() / ("woodhew-shot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string last = (dir / "last.png").string();
    // Four frames are two red and two blue, so the last one must be blue.
    auto img = RunAndRead({"--screenshot", last, "--window-size", "24x12"}, 4, last);
    ASSERT_EQ(img.width(), 24);
    ASSERT_EQ(img.height(), 12);
    EXPECT_EQ(img.At(5, 5), (Color32{0, 0, 255, 255}));

    std::string early = (dir / "early.png").string();
    // Frames count from 1: frame 2 is the last red one, while a count from 0 would pick the third
    // frame, which is blue.
    img = RunAndRead({"--screenshot", early, "--screenshot-at", "2", "--window-size", "24x12"}, 4, early);
    ASSERT_FALSE(img.empty());
    EXPECT_EQ(img.At(5, 5), (Color32{255, 0, 0, 255}));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rendertest
