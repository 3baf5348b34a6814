/*
 * Covers the small startup pieces: guessing the device from the screen size, choosing the frame
 * rate, a countdown timer, sorting layer names and an event with code and designer listeners. They
 * don't depend on one another. The initialization test changes the global screen and platform
 * settings and sets them again at its end, so that later tests don't inherit them.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/Log.h"
#include "flow/startup/GameEngine.h"
#include "flow/startup/GameEngineConstants.h"
#include "flow/startup/Timer.h"
#include "flow/startup/TransformEvent.h"
#include "engine/core/TypeRegistry.h"

namespace {

using Game::GameEngine;
using enginetest::EngineFixture;

TEST(GameEngineStartup, DeviceEstimateByAspectRatio) {
    struct Row {
        int w, h;
        GameEngine::UserDevice expected;
    };
    // The estimate goes by width divided by height: 2340/1080 is about 2.17, 2048/1536 is 1.33 and
    // 1134/750 is 1.51. The common 16:9 shapes, about 1.78, stay Unknown, and so does a height of
    // 0, which has no ratio.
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
    // The target follows the display but doesn't drop below 60: 50 Hz gives 60, while 120 Hz gives
    // 120.
    for (const Row& r : {Row{50, 60}, Row{120, 120}, Row{60, 60}}) {
        engine::Screen::SetSize(2048, 1536);
        engine::Screen::SetDisplayInfo(96, r.refresh);
        // A new capture for each row, so a line logged by the previous row can't satisfy the
        // check.
        engine::LogCapture log;
        GameEngine::Initialize();
        EXPECT_TRUE(log.Contains("Config, platform: Mobile, estimated device: iPad"));
        EXPECT_EQ(engine::Application::targetFrameRate(), r.target) << r.refresh;
    }
    engine::LogCapture log;
    GameEngine::Initialize(GameEngine::GamePlatform::Desktop);
    EXPECT_EQ(GameEngine::Platform, GameEngine::GamePlatform::Desktop);
    EXPECT_TRUE(log.Contains("Config, platform: Desktop, estimated device: iPad"));
    // Called without an argument it goes back to Mobile, undoing the Desktop choice above.
    GameEngine::Initialize();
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
    // 3 goes to 1, then to -1. The third tick changes nothing because the timer has already
    // completed; otherwise the result would be -3.
    u.Tick(2);
    u.Tick(2);
    u.Tick(2);
    EXPECT_FLOAT_EQ(u.TimeLeft(), -1);
    u.Restart();
    // Restart returns to the full 3 and doesn't carry over the -1.
    EXPECT_FLOAT_EQ(u.TimeLeft(), 3);
}

TEST(GameWorldLayers, NamesAndUnknown) {
    EXPECT_EQ(Game::GameWorldLayers::GetLayerName(Game::GameWorldSortingLayers::Background), "Background");
    EXPECT_EQ(Game::GameWorldLayers::GetLayerName(Game::GameWorldSortingLayers::Foreground), "Foreground");
    engine::LogCapture log;
    // 7 is cast to a layer that has no name, so the lookup logs an error and falls back to
    // "Default".
    EXPECT_EQ(Game::GameWorldLayers::GetLayerName(static_cast<Game::GameWorldSortingLayers>(7)), "Default");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "couldn't find layer name: "));
}

}  // namespace

namespace {

struct TransformSink : engine::Behaviour {
    engine::Transform* got = nullptr;
    // Takes the base Object type and casts, so an argument that isn't a Transform would leave null
    // here and fail the test.
    void Take(engine::Object* o) { got = dynamic_cast<engine::Transform*>(o); }
};
// Registers the method under a string, which is how the designer call below names it.
WOODHEW_TYPE(TransformSink, "Tests.TransformSink") { type.Method("Take", &TransformSink::Take); }

TEST_F(Startup, TransformEventReachesCodeListenersThenDesignerCalls) {
    auto& sink = engine::GameObject::Create("Sink").AddComponent<TransformSink>();
    auto& player = engine::GameObject::Create("Player");
    Game::TransformEvent onEnter;
    std::vector<std::string> order;
    onEnter += {this, [&](engine::Transform& t) { order.push_back("code " + t.gameObject().name()); }};
    engine::PersistentCall call;
    call.target.Reset(&sink);
    call.method = "Take";
    // Passes on the transform the event was raised with, which is why the sink ends up holding the
    // player's.
    call.useEventArgument = true;
    // The call is copied into the list, so its fields have to be set before this.
    onEnter.persistent().calls.push_back(call);
    onEnter.Invoke(player.transform());
    EXPECT_EQ(order, (std::vector<std::string>{"code Player"}));
    EXPECT_EQ(sink.got, &player.transform()) << "the designer's call took the event's transform";
}

}  // namespace
