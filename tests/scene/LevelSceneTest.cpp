// The first level as a player meets it: consent and intro, then (with the start state set to go
// straight to the first level, as a developer build starts) world 1 level 1, run, jump, duck, dash
// down and pause; the level won, its results and the next level; and a level file that cannot be
// read sends the game back to the main menu instead of leaving it waiting. The way through the
// menus is MenusSceneTest's.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "GameRun.h"
#include "foundation/save_system/SaveFileFormat.h"

namespace scenetest {
namespace {

namespace fs = std::filesystem;

// The start-up test's consent click and intro skip; from frame 600 (the level is ready well
// before) D held 2 s, two jumps, a duck, a jump with a downward dash (J with S), then Escape.
// Keys by scancode: Space 44, D 7, S 22, J 13, Escape 41.
constexpr const char* kPlay = R"(woodhew-input 1
20 mmove 830 136 0
21 mbutton 0 1 830 136 0
22 mbutton 0 0 830 136 0
60 key 44 1
61 key 44 0
600 key 7 1
720 key 7 0
730 key 44 1
740 key 44 0
760 key 44 1
770 key 44 0
820 key 22 1
850 key 22 0
880 key 44 1
890 key 44 0
900 key 22 1
902 key 13 1
906 key 13 0
920 key 22 0
960 key 41 1
962 key 41 0
)";
constexpr int kBeforeRunning = 595, kAfterRunning = 950, kPaused = 1000, kStillPaused = 1060;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// The shipped "Main" with the start state leading into the first level.
std::string FirstLevelMain() {
    std::string text = ReadText(fs::path(WOODHEW_CONTENT_DIR) / "Scenes/Main.scene.json");
    const std::string from = "\"_location\": \"Game\"";
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), "\"_location\": \"FirstLevel\"");
    return text;
}
RunOptions At(const fs::path& dir, int frame) {
    return {.frames = frame + 2, .fixedDt = "0.0166667", .replay = kPlay, .screenshotAt = frame,
            .contentDir = ContentWith(dir, "Scenes/Main.scene.json", FirstLevelMain())};
}

std::vector<std::string> Lines(const std::string& log) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        out.push_back(log.substr(start, end - start));
        start = end + 1;
    }
    return out;
}
// Index of the first line at or after `from` that contains the text; -1 when none.
int Find(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[i].find(text) != std::string::npos) return i;
    return -1;
}
int DifferentPixels(const engine::render::PixelImage& a, const engine::render::PixelImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += !(a.At(x, y) == b.At(x, y));
    return n;
}
// The stored integers of the save file by asset name.
std::map<std::string, int> SavedInts(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::map<std::string, int> out;
    Core::Persistent::SaveFileFormat().ReadAll(bytes, file.string(), [&](const Core::Persistent::SaveFileFormat::Loaded& l) {
        if (auto* values = std::any_cast<Core::Persistent::SaveDataGenericValues>(&l.object))
            for (const auto& v : values->IntValues)
                if (v.Name) out[*v.Name] = v.Value;
    });
    return out;
}

// The consent click and intro skip, then from frame 600 D held with Space tapped every 0.2 s (12
// frames) until `last`: through level 0, on its level-complete screen and into the next level.
std::string RunRightJumping(int last) {
    std::string replay = std::string(kAcceptAndSkip) + "600 key 7 1\n";
    for (int f = 612; f < last; f += 12)
        replay += std::to_string(f) + " key 44 1\n" + std::to_string(f + 2) + " key 44 0\n";
    return replay;
}
// Pixels in the rectangle [x0, x1) x [y0, y1) (from the top-left) that the test accepts.
template <class F>
int Count(const engine::render::PixelImage& image, int x0, int y0, int x1, int y1, F accepts) {
    int n = 0;
    for (int y = y0; y < y1 && y < image.height(); ++y)
        for (int x = x0; x < x1 && x < image.width(); ++x) n += accepts(image.At(x, y)) ? 1 : 0;
    return n;
}
// The best scores of the save file by level index.
std::map<int, int> SavedBestScores(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::map<int, int> out;
    Core::Persistent::SaveFileFormat().ReadAll(bytes, file.string(), [&](const Core::Persistent::SaveFileFormat::Loaded& l) {
        if (auto* scores = std::any_cast<Core::Persistent::HighScoreEntriesContainer>(&l.object))
            for (const auto& e : scores->Entries) out[e.LevelIndex] = e.Score;
    });
    return out;
}

// Pause, the popup's join and then its restart clicked while the game stands still (screen pixels
// from the bottom-left), then the lumberjack runs right from frame 900 to 1300 and stands; both
// players hold a pad, so two players may play. The bear, on the second pad, stays where it spawned.
std::string JoinRestartAndRunAway() {
    std::string replay = std::string("woodhew-input 1\n10 pad+ 0 gc Pad A\n11 pad+ 1 gc Pad B\n") +
                         (std::string(kAcceptAndSkip).substr(std::string("woodhew-input 1\n").size())) +
                         "700 key 41 1\n702 key 41 0\n"
                         "710 mmove 640 420 0\n711 mbutton 0 1 640 420 0\n712 mbutton 0 0 640 420 0\n"
                         "730 mmove 640 490 0\n731 mbutton 0 1 640 490 0\n732 mbutton 0 0 640 490 0\n"
                         "900 key 7 1\n";
    for (int f = 912; f < 1300; f += 12)
        replay += std::to_string(f) + " key 44 1\n" + std::to_string(f + 2) + " key 44 0\n";
    return replay + "1300 key 7 0\n";
}
int DifferentPixelsIn(const engine::render::PixelImage& a, const engine::render::PixelImage& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1 && y < a.height() && y < b.height(); ++y)
        for (int x = x0; x < x1 && x < a.width() && x < b.width(); ++x) n += !(a.At(x, y) == b.At(x, y));
    return n;
}

TEST(LevelScene, TheFirstLevelPlaysAndPauses) {
    auto dir = FreshDataDir("level");
    GameRun run = RunGame(dir, At(dir, kAfterRunning));
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const std::vector<std::string> lines = Lines(run.log);
    int at = 0;
    for (const char* expected : {"[GameStatesManager] GameStates.StartState -> GameStates.LevelFreshStartState",
                                 "[GameStatesManager] GameStates.LevelFreshStartState -> GameStates.GameplayState",
                                 "[LogLevelStart] worldNumber=1, levelNumber=1, levelIndex=0",
                                 "Loading scene: PlayLevelAsset", "Successfully loaded map editor assets!"}) {
        int found = Find(lines, expected, at);
        ASSERT_GE(found, 0) << "missing, or out of order: " << expected << "\n" << run.log;
        at = found + 1;
    }
    for (const char* fault : {"couldn't find starting point!", "couldn't find prefab", "Null prefab", "layers array is null",
                              "is not defined in map editor scene", "tiles array is null", "couldn't get tile",
                              "tile positions array is null", "prefabs array is null", "Got null asset!",
                              "Failed to deserialize", "cannot be built", "Exception in", "No binding"})
        EXPECT_FALSE(run.Logged(fault)) << fault;
    const auto saved = SavedInts(dir / "data" / "woodhew.save");
    ASSERT_TRUE(saved.count("IntValue_Game_CurrentLevelIndex")) << "woodhew.save holds the current level";
    EXPECT_EQ(saved.at("IntValue_Game_CurrentLevelIndex"), 0);
    EXPECT_GT(DistinctColours(run.screenshot), 20) << "the level drew real content";

    const auto beforeDir = FreshDataDir("level-before");
    GameRun before = RunGame(beforeDir, At(beforeDir, kBeforeRunning));
    ASSERT_EQ(before.exitCode, 0) << before.log;
    EXPECT_GT(DistinctColours(before.screenshot), 20);
    EXPECT_GT(DifferentPixels(before.screenshot, run.screenshot), before.screenshot.width() * before.screenshot.height() / 10)
        << "running right moved the hero and the camera";

    const auto pausedDir = FreshDataDir("level-paused"), stillPausedDir = FreshDataDir("level-still-paused");
    GameRun paused = RunGame(pausedDir, At(pausedDir, kPaused));
    GameRun stillPaused = RunGame(stillPausedDir, At(stillPausedDir, kStillPaused));
    ASSERT_EQ(stillPaused.exitCode, 0) << stillPaused.log;
    const std::vector<std::string> pausedLines = Lines(stillPaused.log);
    int pause = Find(pausedLines, "[GameStatesManager] GameStates.GameplayState -> GameStates.PauseState");
    ASSERT_GE(pause, 0) << stillPaused.log;
    EXPECT_GE(Find(pausedLines, "Set Controllers Map: Menu", pause), 0);
    ASSERT_FALSE(paused.screenshot.width() == 0 || stillPaused.screenshot.width() == 0);
    EXPECT_EQ(DifferentPixels(paused.screenshot, stillPaused.screenshot), 0) << "time stands still while paused";
}

// The finish is reached at about frame 1840; the level-complete screen shows from about 2040 and
// the first tap from 2 s later continues to the world map, whose hero celebrates and walks to the
// next tile; the next level starts before frame 2600.
TEST(LevelScene, TheFirstLevelIsWonScoredSavedAndTheNextBegins) {
    constexpr int kInPlay = 1200, kResults = 2110, kEnd = 2600;
    const auto dir = FreshDataDir("level-won"), playDir = FreshDataDir("level-won-hud");
    GameRun run, play;
    std::thread hud([&] {
        play = RunGame(playDir, {.frames = kInPlay + 2, .fixedDt = "0.0166667", .replay = RunRightJumping(kInPlay), .screenshotAt = kInPlay,
                                 .contentDir = ContentWith(playDir, "Scenes/Main.scene.json", FirstLevelMain())});
    });
    run = RunGame(dir, {.frames = kEnd, .fixedDt = "0.0166667", .replay = RunRightJumping(kEnd), .screenshotAt = kResults,
                        .contentDir = ContentWith(dir, "Scenes/Main.scene.json", FirstLevelMain())});
    hud.join();
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(play.exitCode, 0) << play.log;

    const std::vector<std::string> lines = Lines(run.log);
    const int shown = Find(lines, "showing canvas Gameplay");
    ASSERT_GE(shown, 0) << run.log;
    int at = shown;
    for (const char* expected : {"[GameStatesManager] GameStates.GameplayState -> GameStates.SuccessState",
                                 "[LogLevelCompleted] worldNumber=1, levelNumber=1, levelIndex=0, score: 3000",
                                 "Level completed: 0, next level: 1", "showing canvas WorldMap",
                                 "[LogLevelStart] worldNumber=1, levelNumber=2, levelIndex=1"}) {
        const int found = Find(lines, expected, at);
        ASSERT_GE(found, 0) << "missing, or out of order: " << expected << "\n" << run.log;
        at = found + 1;
    }
    EXPECT_GT(Find(lines, "Saving game progress", shown), shown) << "a checkpoint saved the game";
    EXPECT_LT(Find(lines, "Saving game progress", shown), Find(lines, "GameStates.GameplayState -> GameStates.SuccessState"));
    EXPECT_FALSE(run.Logged("Requesting Rating Dialog")) << "only the second level asks for a rating";
    for (const char* fault : {"Exception in", "No binding", "cannot be built", "The level-complete screen is missing",
                              "The world map is missing", "couldn't find level with an index of",
                              "Couldn't find level tile"})
        EXPECT_FALSE(run.Logged(fault)) << fault;

    const auto saved = SavedInts(dir / "data" / "woodhew.save");
    EXPECT_EQ(saved.count("IntValue_Game_CurrentLevelIndex") ? saved.at("IntValue_Game_CurrentLevelIndex") : -1, 1);
    EXPECT_EQ(saved.count("IntValue_Game_UnlockedLevelIndex") ? saved.at("IntValue_Game_UnlockedLevelIndex") : -1, 1);
    EXPECT_EQ(SavedBestScores(dir / "data" / "woodhew.save"), (std::map<int, int>{{0, 3000}}));

    // In play: the HUD's hearts (top left) and its white seven-digit score (top right).
    const auto red = [](engine::render::Color32 c) { return c.r > 180 && c.g < 90 && c.b < 90; };
    const auto white = [](engine::render::Color32 c) { return c.r > 230 && c.g > 230 && c.b > 230; };
    EXPECT_GT(Count(play.screenshot, 80, 15, 250, 65, red), 300) << "four hearts";
    EXPECT_GT(Count(play.screenshot, 980, 10, 1260, 70, white), 1000) << "the score";
    // The level-complete screen: its rows counted up (white text on the right) and the total.
    const auto yellow = [](engine::render::Color32 c) { return c.r > 200 && c.g > 170 && c.b < 140; };
    EXPECT_GT(DistinctColours(run.screenshot), 20);
    EXPECT_GT(Count(run.screenshot, 1000, 180, 1220, 370, white), 500) << "the rows' values";
    EXPECT_GT(Count(run.screenshot, 400, 40, 880, 100, yellow), 500) << "the level's title";
    if (!::testing::Test::HasFailure()) {
        fs::remove_all(dir);
        fs::remove_all(playDir);
    }
}

// The second player joins from the pause popup and the level restarts with the bear beside the
// lumberjack: a second HUD shows. The lumberjack runs off; the bear, left out of view, dies (its
// HUD goes) into a rescue bubble that follows him, and 15 s later the second player is dropped.
TEST(LevelScene, ABearLeftBehindDiesIntoARescueBubbleThatEndsAfterItsTime) {
    constexpr int kTwoPlay = 1000, kBubble = 1700, kGone = 2500;
    const std::string replay = JoinRestartAndRunAway();
    const fs::path dirs[] = {FreshDataDir("bear-two"), FreshDataDir("bear-bubble"), FreshDataDir("bear-gone")};
    GameRun runs[3];
    const int frames[] = {kTwoPlay, kBubble, kGone};
    std::vector<std::thread> threads;
    for (int i = 0; i < 3; ++i)
        threads.emplace_back([&, i] {
            runs[i] = RunGame(dirs[i], {.frames = frames[i] + 2, .fixedDt = "0.0166667", .replay = replay, .screenshotAt = frames[i],
                                        .contentDir = ContentWith(dirs[i], "Scenes/Main.scene.json", FirstLevelMain())});
        });
    for (auto& t : threads) t.join();
    for (const GameRun& run : runs) ASSERT_EQ(run.exitCode, 0) << run.log;
    const GameRun &two = runs[0], &bubble = runs[1], &gone = runs[2];

    // One pause, one restart from its popup, and no other: the popup answered at time scale 0.
    const std::vector<std::string> lines = Lines(gone.log);
    int at = 0;
    for (const char* expected : {"[GameStatesManager] GameStates.GameplayState -> GameStates.PauseState",
                                 "[GameStatesManager] GameStates.PauseState -> GameStates.GameplayState",
                                 "[GameStatesManager] GameStates.GameplayState -> GameStates.LevelFreshStartState",
                                 "[GameStatesManager] GameStates.LevelFreshStartState -> GameStates.GameplayState"}) {
        const int found = Find(lines, expected, at);
        ASSERT_GE(found, 0) << "missing, or out of order: " << expected << "\n" << gone.log;
        at = found + 1;
    }
    EXPECT_EQ(Find(lines, "-> GameStates.PauseState", at), -1) << "no second pause";
    for (const char* fault : {"Exception in", "No binding", "_bubbleCharacterPrefab is not set"}) EXPECT_FALSE(gone.Logged(fault)) << fault;

    // The second HUD (head and hearts right of the first) while the bear plays, none once it died.
    const auto red = [](engine::render::Color32 c) { return c.r > 180 && c.g < 90 && c.b < 90; };
    EXPECT_GT(Count(two.screenshot, 290, 10, 600, 70, red), 300) << "the bear's hearts";
    EXPECT_LT(Count(bubble.screenshot, 290, 10, 600, 70, red), 20) << "the bear's HUD is gone";
    EXPECT_GT(Count(bubble.screenshot, 80, 15, 250, 65, red), 300) << "the lumberjack's hearts stay";
    // The lumberjack stands from frame 1300 on: up and right of him the bubble, and later nothing.
    EXPECT_GT(DifferentPixelsIn(bubble.screenshot, gone.screenshot, 600, 200, 900, 420), 3000) << "the bubble";
    EXPECT_LT(DifferentPixelsIn(bubble.screenshot, gone.screenshot, 0, 450, 1280, 680), 3000) << "the same place";
    if (!::testing::Test::HasFailure())
        for (const fs::path& dir : dirs) fs::remove_all(dir);
}

TEST(LevelScene, ALevelFileCutShortSendsTheGameBackToTheMainMenu) {
    auto dir = FreshDataDir("level-broken");
    RunOptions options = At(dir, 700);
    // A real copy in place of the linked content: the level file is cut short.
    const fs::path content = options.contentDir;
    fs::remove_all(content);
    fs::copy(WOODHEW_CONTENT_DIR, content, fs::copy_options::recursive);
    std::ofstream(content / "Scenes" / "Main.scene.json", std::ios::binary | std::ios::trunc) << FirstLevelMain();
    const fs::path level = content / "Resources" / "Levels" / "level_0.lmx";
    ASSERT_TRUE(fs::exists(level));
    fs::resize_file(level, fs::file_size(level) / 2);
    GameRun run = RunGame(dir, options);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(run.Logged("Level 0 cannot be built: level_0: ")) << "names the file" << run.log;
    EXPECT_TRUE(run.Logged(" at byte "));
    EXPECT_TRUE(run.Logged("[GameStatesManager] GameStates.GameplayState -> GameStates.MainMenuState")) << run.log;
    EXPECT_TRUE(run.Logged("Entered Main Menu State"));
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
}  // namespace scenetest
