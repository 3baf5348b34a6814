// A finished level: its score record, what is recorded, reported and saved before any screen, how
// the campaign moves on, and the last level's way back to the menu.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FlowStackFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/IGameServices.h"
#include "engine/platform/PlatformServices.h"
#include "flow/level_runtime/GameStatsCounter.h"
#include "flow/level_runtime/ScoreSystem.h"
#include "flow/states/MainMenuState.h"
#include "flow/states/SuccessState.h"

namespace flowtest {
namespace {

using Game::CoreSystems::GameStatsCounter;
using Game::CoreSystems::ScoreSystem;
using Game::UI::SuccessScoreValues;

// Game services that keep what they were asked; the own score answers when the test says.
struct GameServicesLog : engine::platform::IGameServices {
    std::vector<std::pair<std::string, int64_t>> scores;
    std::vector<std::string> achievements;
    int reviews = 0;
    ScoreCallback pendingScore;
    void Login(LoginCallback) override {}
    bool IsLoggedIn() const override { return true; }
    void UnlockAchievement(const std::string& id) override { achievements.push_back(id); }
    void ReportProgress(const std::string&, double) override {}
    void ReportScore(const std::string& table, int64_t value) override { scores.emplace_back(table, value); }
    void LoadPlayerScore(const std::string&, ScoreCallback onLoaded) override { pendingScore = std::move(onLoaded); }
    void ShowAchievements() override {}
    void ShowLeadersBoards() override {}
    void RequestStoreReview() override { ++reviews; }
    int64_t Score(const std::string& table) const {
        for (auto it = scores.rbegin(); it != scores.rend(); ++it)
            if (it->first == table) return it->second;
        return -1;
    }
};

class SuccessStateTest : public FlowStackFixture {
protected:
    void SetUp() override {
        FlowStackFixture::SetUp();
        services = std::make_shared<GameServicesLog>();
        engine::platform::PlatformServices::Set<engine::platform::IGameServices>(services);
        addStates = [](engine::GameObject& go) { go.AddComponent<GameStates::SuccessState>(); };
    }
    void TearDown() override {
        engine::platform::PlatformServices::Set<engine::platform::IGameServices>(nullptr);
        FlowStackFixture::TearDown();
    }
    // A campaign of `types`, one record per index, the state stack in the success state after
    // finishing level `index` with `collected` points.
    void Finish(const std::vector<const char*>& types, int index, int collected) {
        for (size_t i = 0; i < types.size(); ++i) Record(static_cast<int>(i), types[i]);
        currentLevel.SetValue(index);
        ScoreSystem::Instance()->AddScore(collected);
        MakeStack<GameStates::SuccessState>();
        Step();
    }
    GameStates::SuccessState& Success() const { return *states->GetGameState<GameStates::SuccessState>(); }
    std::shared_ptr<GameServicesLog> services;
};

TEST_F(SuccessStateTest, TheScoreRecordAddsPointsTheSixLettersLivesAndAnimals) {
    struct Row {
        int collected, lives, letters, animals;
        SuccessScoreValues expected;
        int total;
    };
    const Row rows[] = {
        {1234, 2, 6, 1, {1234, 10000, 2000, 5000}, 18234},
        {1234, 2, 5, 1, {1234, 0, 2000, 5000}, 8234},  // five letters are no bonus
        {0, 3, 0, 0, {0, 0, 3000, 0}, 3000},
        {0, 0, 6, 2, {0, 10000, 0, 10000}, 20000},
    };
    Record(0, "LevelAsset");
    MakeStack<GameStates::SuccessState>();  // injected; entered at the next frame
    for (const Row& r : rows) {
        ScoreSystem::Instance()->Reset();
        ScoreSystem::Instance()->AddScore(r.collected);
        lifes.SetValue(r.lives);
        model.CollectedLettersIndices.clear();
        for (int i = 0; i < r.letters; ++i) model.CollectedLettersIndices.push_back(i);
        GameStatsCounter::Instance()->Reset();
        for (int i = 0; i < r.animals; ++i) GameStatsCounter::Instance()->IncrementAnimalCounter();
        const SuccessScoreValues got = Success().ScoreValues();
        SCOPED_TRACE(testing::Message() << r.collected << " points, " << r.letters << " letters");
        EXPECT_EQ(got.CollectedScore, r.expected.CollectedScore);
        EXPECT_EQ(got.HewingLettersScore, r.expected.HewingLettersScore);
        EXPECT_EQ(got.LifesScore, r.expected.LifesScore);
        EXPECT_EQ(got.RescuedAnimalsScore, r.expected.RescuedAnimalsScore);
        EXPECT_EQ(got.TotalScore(), r.total);
    }
}

struct CompletionCase {
    int index, unlockedBefore;
    const char* analytics;  // the completion as analytics hears it
    int currentAfter, unlockedAfter;
    bool rating, gameCompleted;
};

class SuccessStateCompletion : public SuccessStateTest, public testing::WithParamInterface<CompletionCase> {};

TEST_P(SuccessStateCompletion, TheCampaignMovesOnAndIsSavedBeforeAnyScreen) {
    const CompletionCase& c = GetParam();
    unlockedLevel.SetValue(c.unlockedBefore);
    engine::LogCapture log;
    Finish({"LevelAsset", "LevelAsset", "LevelAsset", "LevelAsset", "LevelAsset", "LevelAsset", "LevelAsset"}, c.index, 1234);

    EXPECT_TRUE(log.Contains(std::string("[LogLevelCompleted] ") + c.analytics + ", score: 4234"));
    EXPECT_TRUE(log.Contains(engine::Format("Level completed: {0}, next level: {1}", c.index, c.index + 1)));
    EXPECT_EQ(log.Contains("Requesting Rating Dialog"), c.rating);
    EXPECT_EQ(services->reviews, c.rating ? 1 : 0);
    EXPECT_EQ(log.Contains("GAME COMPLETED"), c.gameCompleted);
    EXPECT_EQ(currentLevel.Value(), c.currentAfter);
    EXPECT_EQ(unlockedLevel.Value(), c.unlockedAfter);
    EXPECT_EQ(highScores.GetScore(c.index), 4234);
    EXPECT_TRUE(services->achievements.empty()) << "no boss level";
    EXPECT_TRUE(std::filesystem::exists(dataDir_ / "woodhew.save")) << "saved before the screen shows";

    // Without screens the campaign goes straight on: the next level, or the menu after the last.
    if (c.gameCompleted)
        EXPECT_TRUE(StepUntil([&] { return On<GameStates::MainMenuState>(); }));
    else
        EXPECT_TRUE(StepUntil([&] { return log.Contains("GameStates.SuccessState -> GameStates.LevelFreshStartState"); }));
    EXPECT_EQ(ScoreSystem::Instance()->Score(), 0) << "leaving the results resets the score";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SuccessStateCompletion,
    testing::Values(CompletionCase{0, 0, "worldNumber=1, levelNumber=1, levelIndex=0", 1, 1, false, false},
                    CompletionCase{1, 1, "worldNumber=1, levelNumber=2, levelIndex=1", 2, 2, true, false},
                    CompletionCase{4, 4, "worldNumber=1, levelNumber=5, levelIndex=4", 5, 5, false, false},
                    CompletionCase{5, 5, "worldNumber=2, levelNumber=1, levelIndex=5", 6, 6, false, false},
                    // A replayed earlier level leaves the higher unlocked index.
                    CompletionCase{2, 6, "worldNumber=1, levelNumber=3, levelIndex=2", 3, 6, false, false},
                    // The last level: back to the first, everything unlocked.
                    CompletionCase{6, 6, "worldNumber=2, levelNumber=2, levelIndex=6", 0, 7, false, true},
                    // An index no record has counts as a normal level; nothing follows it.
                    CompletionCase{9, 6, "worldNumber=2, levelNumber=5, levelIndex=9", 0, 7, false, true}),
    [](const testing::TestParamInfo<CompletionCase>& info) { return "Index" + std::to_string(info.param.index); });

TEST_F(SuccessStateTest, TheGameServicesHearTheRecordsTheBossAndTheAnimalsCountedWhenAsked) {
    highScores.RegisterScore(0, 3000);
    highScores.RegisterScore(1, 9000);
    GameStatsCounter::Instance()->IncrementAnimalCounter();
    GameStatsCounter::Instance()->IncrementAnimalCounter();
    services->achievements.clear();
    Finish({"LevelAsset", "LevelAsset", "BulldozerBoss", "LevelAsset"}, 2, 100);

    // 100 points + 3 lives + 2 animals: the boss level's best joins the records.
    EXPECT_EQ(highScores.GetScore(2), 13100);
    EXPECT_EQ(services->Score("Total Points"), 3000 + 9000 + 13100);
    EXPECT_EQ(services->Score("Highest Single Level Points"), 13100);
    EXPECT_EQ(services->achievements, (std::vector<std::string>{"Iron Bull"}));
    ASSERT_TRUE(services->pendingScore);
    EXPECT_EQ(services->Score("Rescued Animals"), -1) << "waits for the stored score";

    // The counter is reset when the results are left, before the answer may come.
    GameStatsCounter::Instance()->Reset();
    services->pendingScore(std::optional<int64_t>(40));
    EXPECT_EQ(services->Score("Rescued Animals"), 42);
    services->pendingScore(std::nullopt);
    EXPECT_EQ(services->Score("Rescued Animals"), 2) << "no stored score counts as 0";

    // A boss is asked for on every completion (the next record has no file: back to the menu).
    ASSERT_TRUE(StepUntil([&] { return On<GameStates::MainMenuState>(); }));
    currentLevel.SetValue(2);
    states->SwitchState<GameStates::SuccessState>();
    EXPECT_EQ(services->achievements, (std::vector<std::string>{"Iron Bull", "Iron Bull"}));
}

}  // namespace
}  // namespace flowtest
