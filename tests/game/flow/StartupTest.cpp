#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/Log.h"
#include "flow/startup/GameEngine.h"
#include "flow/startup/GameEngineConstants.h"
#include "flow/startup/Timer.h"

namespace {

using Game::GameEngine;
using enginetest::EngineFixture;

TEST(GameEngineStartup, DeviceEstimateByAspectRatio) {
    struct Row {
        int w, h;
        GameEngine::UserDevice expected;
    };
    for (const Row& r : {Row{1920, 1080, GameEngine::UserDevice::Unknown}, Row{2340, 1080, GameEngine::UserDevice::iPhoneX},
                         Row{2048, 1536, GameEngine::UserDevice::iPad}, Row{1334, 750, GameEngine::UserDevice::Unknown},
                         Row{1134, 750, GameEngine::UserDevice::iPhone}, Row{800, 0, GameEngine::UserDevice::Unknown}})
        EXPECT_EQ(GameEngine::DetectUserDeviceByResolution(r.w, r.h), r.expected) << r.w << "x" << r.h;
}

class Startup : public EngineFixture {};

TEST_F(Startup, InitializeLogsThePlatformAndAimsForTheRefreshRate) {
    struct Row {
        int refresh;
        int target;
    };
    for (const Row& r : {Row{50, 60}, Row{120, 120}, Row{60, 60}}) {
        engine::Screen::SetSize(2048, 1536);
        engine::Screen::SetDisplayInfo(96, r.refresh);
        engine::LogCapture log;
        GameEngine::Initialize();
        EXPECT_TRUE(log.Contains("Config, platform: Mobile, estimated device: iPad"));
        EXPECT_EQ(engine::Application::targetFrameRate(), r.target) << r.refresh;
    }
    engine::Screen::SetSize(1280, 720);
    engine::Screen::SetDisplayInfo(96, 60);
    engine::Cursor::SetVisible(true);
}

TEST(Timer, CountsDownAndMayEndBelowZero) {
    Game::Timer t(3);
    for (int i = 0; i < 3; ++i) t.Tick(1);
    EXPECT_TRUE(t.Completed());
    EXPECT_FLOAT_EQ(t.TimeLeft(), 0);
    Game::Timer u(3);
    u.Tick(2);
    u.Tick(2);
    u.Tick(2);
    EXPECT_FLOAT_EQ(u.TimeLeft(), -1);
    u.Restart();
    EXPECT_FLOAT_EQ(u.TimeLeft(), 3);
}

TEST(GameWorldLayers, NamesAndUnknown) {
    EXPECT_EQ(Game::GameWorldLayers::GetLayerName(Game::GameWorldSortingLayers::Background), "Background");
    EXPECT_EQ(Game::GameWorldLayers::GetLayerName(Game::GameWorldSortingLayers::Foreground), "Foreground");
    engine::LogCapture log;
    EXPECT_EQ(Game::GameWorldLayers::GetLayerName(static_cast<Game::GameWorldSortingLayers>(7)), "Default");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "couldn't find layer name: "));
}

}  // namespace
