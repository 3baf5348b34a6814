// The menus as a player meets them after start-up, on a data folder that already holds the
// consent answers: the phone's Play, one player, the lumberjack and the first level on the world
// map (then Continue on a second run), the phone's music toggle by keyboard, and the desktop's
// options and new game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRun.h"

namespace scenetest {
namespace {

namespace fs = std::filesystem;

// Keys by scancode: Return 40, Escape 41, Right 79, Left 80, Down 81, Up 82. The first key on a
// panel gives the keyboard its selection.
std::string Replay(const std::vector<std::pair<int, int>>& presses) {
    std::string text = "woodhew-input 1\n";
    for (auto [frame, key] : presses)
        text += std::to_string(frame) + " key " + std::to_string(key) + " 1\n" + std::to_string(frame + 1) + " key " +
                std::to_string(key) + " 0\n";
    return text;
}

fs::path AnsweredDataDir(const std::string& name) {
    auto dir = FreshDataDir(name);
    std::ofstream(dir / "data" / "prefs.json")
        << R"({"ADVERTISEMENT_CONSENT": 1, "ANALYTICS_CONSENT": 1, "APPROPRIATE_AGE": 1, "AskedGDPRConsent": 1})";
    return dir;
}

nlohmann::json Settings(const fs::path& dir) {
    std::ifstream in(dir / "data" / "game.cfg");
    return nlohmann::json::parse(in, nullptr, false);
}

// Play (New Game or Continue), one player, the lumberjack, then Return on the map's first level.
const std::string kPhonePlay = Replay({{450, 81}, {460, 82}, {480, 40}, {550, 40}, {610, 40}, {670, 40}, {850, 40}});
constexpr int kHome = 470, kCharacters = 605, kMap = 830, kPhoneEnd = 950;

TEST(MenusScene, PlayAloneAsTheLumberjackStartsTheFirstLevelFromTheMapAndASecondRunContinues) {
    const auto dir = AnsweredDataDir("menus-play");
    const auto homeDir = AnsweredDataDir("menus-home"), charactersDir = AnsweredDataDir("menus-characters"),
               mapDir = AnsweredDataDir("menus-map");
    GameRun home, characters, map;
    std::thread shots([&] {
        home = RunGame(homeDir, {.frames = kHome + 2, .fixedDt = "0.0166667", .replay = kPhonePlay, .screenshotAt = kHome});
        characters = RunGame(charactersDir, {.frames = kCharacters + 2, .fixedDt = "0.0166667", .replay = kPhonePlay,
                                             .screenshotAt = kCharacters});
    });
    map = RunGame(mapDir, {.frames = kMap + 2, .fixedDt = "0.0166667", .replay = kPhonePlay, .screenshotAt = kMap});
    GameRun first = RunGame(dir, {.frames = kPhoneEnd, .fixedDt = "0.0166667", .replay = kPhonePlay});
    shots.join();
    ASSERT_EQ(first.exitCode, 0) << first.log;
    EXPECT_TRUE(first.Logged("Play Button: New Game")) << first.log;
    EXPECT_TRUE(first.Logged("Showing view controller WorldMap WorldMapViewController"));
    EXPECT_TRUE(first.Logged("[GameStatesManager] GameStates.MainMenuState -> GameStates.LevelFreshStartState")) << first.log;
    EXPECT_TRUE(first.Logged("[LogLevelStart] worldNumber=1, levelNumber=1, levelIndex=0"));
    for (const GameRun* shot : {&home, &characters, &map}) {
        ASSERT_EQ(shot->exitCode, 0) << shot->log;
        EXPECT_GT(DistinctColours(shot->screenshot), 20) << "the screen drew real content";
    }
    EXPECT_FALSE(home.Logged("Play Button")) << "the home screen was taken before Play";
    EXPECT_TRUE(characters.Logged("Play Button: New Game"));
    EXPECT_FALSE(characters.Logged("Showing view controller WorldMap")) << "the character panel was taken before the map";
    EXPECT_FALSE(map.Logged("-> GameStates.LevelFreshStartState")) << "the map was taken before the level";

    GameRun second = RunGame(dir, {.frames = kPhoneEnd, .fixedDt = "0.0166667", .replay = kPhonePlay});
    ASSERT_EQ(second.exitCode, 0) << second.log;
    EXPECT_TRUE(second.Logged("Play Button: Continue")) << second.log;
    EXPECT_TRUE(second.Logged("[GameStatesManager] GameStates.MainMenuState -> GameStates.LevelFreshStartState"));
}

TEST(MenusScene, ThePhonesMusicToggleByKeyboardIsStoredAtOnce) {
    const auto dir = AnsweredDataDir("menus-music");
    // Options (the second entry), then Return on the music toggle the options select first.
    GameRun run = RunGame(dir, {.frames = 700, .fixedDt = "0.0166667", .replay = Replay({{450, 81}, {550, 81}, {570, 40}, {630, 40}})});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(run.Logged("Selecting MusicToggle")) << run.log;
    const nlohmann::json settings = Settings(dir);
    ASSERT_TRUE(settings.is_object()) << "game.cfg";
    EXPECT_EQ(settings.value("MuteMusic", false), true);
    EXPECT_EQ(settings.value("MuteSfx", true), false);
}

TEST(MenusScene, TheDesktopOptionsStoreTheVolumeAndLanguageAndANewGameReachesTheFirstLevel) {
    const auto dir = AnsweredDataDir("menus-desktop");
    // Options; Left on music; Down twice; Right on language; Escape home; New Game; Return twice
    // in the choice; Return on the map's first level.
    RunOptions options{.frames = 1150, .fixedDt = "0.0166667",
                       .replay = Replay({{550, 81}, {570, 40}, {600, 80}, {620, 81}, {640, 81}, {660, 79}, {690, 41},
                                         {720, 81}, {740, 40}, {800, 40}, {830, 40}, {1000, 40}})};
    options.platform = "desktop";
    GameRun run = RunGame(dir, options);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(run.Logged("Config, platform: Desktop")) << run.log;
    const nlohmann::json settings = Settings(dir);
    ASSERT_TRUE(settings.is_object()) << "game.cfg";
    EXPECT_NEAR(settings.value("VolumeMusicLinear", 0.0), 0.9, 1e-6);
    EXPECT_EQ(settings.value("Language", std::string()), "German");
    EXPECT_TRUE(run.Logged("Choose Character View Controller Init"));
    EXPECT_TRUE(run.Logged("[GameStatesManager] GameStates.MainMenuState -> GameStates.LevelFreshStartState")) << run.log;
}

}  // namespace
}  // namespace scenetest
