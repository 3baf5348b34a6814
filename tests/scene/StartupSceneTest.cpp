// The start-up chain as a player meets it: consent pages on a first run, the intro video, the
// loading scene and the main scene with its state stack, then a second run on the same data folder.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "GameRun.h"

namespace scenetest {
namespace {

constexpr const char* kFirstTransition = "[GameStatesManager] NULL -> GameStates.StartState";

TEST(StartupScene, FirstRunAsksForConsentAndASecondRunGoesStraightOn) {
    auto dir = FreshDataDir("startup");

    GameRun first = RunGame(dir, {.frames = 200, .replay = kAcceptAndSkip, .screenshotAt = 85});
    ASSERT_EQ(first.exitCode, 0) << first.log;
    EXPECT_TRUE(first.Logged("Config, platform: Mobile, estimated device: Unknown"));
    ASSERT_TRUE(first.prefs.is_object()) << "prefs.json was not written";
    for (const char* key : {"ANALYTICS_CONSENT", "ADVERTISEMENT_CONSENT", "APPROPRIATE_AGE", "AskedGDPRConsent"})
        EXPECT_EQ(first.prefs.value(key, -1), 1) << key;
    EXPECT_TRUE(first.Logged("Init Wrenly"));
    EXPECT_TRUE(first.Logged("Loading Main scene"));
    EXPECT_TRUE(first.Logged(kFirstTransition)) << first.log;
    EXPECT_GT(DistinctColours(first.screenshot), 4) << "the loading scene (frame 85) drew nothing";

    // Nobody touches anything now: the stored answers let the intro go on, the video plays out.
    GameRun second = RunGame(dir, {.frames = 700, .screenshotAt = 698});
    ASSERT_EQ(second.exitCode, 0) << second.log;
    EXPECT_TRUE(second.Logged(kFirstTransition)) << second.log;
    EXPECT_FALSE(second.Logged("GDPR: ANALYTICS_CONSENT")) << "no answers were given again";
    EXPECT_GT(DistinctColours(second.screenshot), 4) << "the first level (frame 698) drew nothing";
}

TEST(StartupScene, WithoutAnswersTheGameWaitsOnTheConsentPage) {
    auto dir = FreshDataDir("consent");
    GameRun run = RunGame(dir, {.frames = 120, .screenshotAt = 40});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_FALSE(run.Logged("Init Wrenly")) << "outside services start only after consent";
    EXPECT_FALSE(run.Logged(kFirstTransition));
    EXPECT_FALSE(run.prefs.is_object() && run.prefs.contains("AskedGDPRConsent"));
    EXPECT_GT(DistinctColours(run.screenshot), 4) << "the consent page drew nothing";
}

TEST(StartupScene, AnswersWithoutTheMarkerReachTheMainScene) {
    // A run stopped between the answers and the marker used to leave a black intro for ever.
    auto dir = FreshDataDir("answers");
    std::ofstream(dir / "data" / "prefs.json")
        << R"({"ANALYTICS_CONSENT": 1, "ADVERTISEMENT_CONSENT": 1, "APPROPRIATE_AGE": 1})";
    GameRun run = RunGame(dir, {.frames = 320});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(run.Logged(kFirstTransition)) << run.log;
    EXPECT_EQ(run.prefs.value("AskedGDPRConsent", -1), 1);
}

TEST(StartupScene, ABrokenStartUpFileStopsTheGameNamingIt) {
    struct Case {
        const char* file;
        const char* stop;  // the last line before the exit
    };
    const Case cases[] = {
        {"Scenes/Intro.scene.json", "the start-up scene 'Intro' (Scenes/Intro.scene.json) failed to build"},
        {"Templates/GDPR.template.json", "consent cannot be asked"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto dir = FreshDataDir("cut");
        std::ifstream in(std::string(WOODHEW_CONTENT_DIR) + "/" + c.file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        GameRun run = RunGame(dir, {.frames = 600, .contentDir = ContentWith(dir, c.file, text.substr(0, text.size() / 2))});
        EXPECT_EQ(run.exitCode, 1) << run.log;
        EXPECT_TRUE(run.Logged(c.file)) << run.log;
        EXPECT_TRUE(run.Logged(": line ")) << "the place in the file: " << run.log;
        EXPECT_TRUE(run.Logged(c.stop)) << run.log;
    }
}

}  // namespace
}  // namespace scenetest
