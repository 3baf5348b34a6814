/*
 * Checks the in-memory game services: achievements, progress, scores, login and the record of
 * calls. Unlocks and reported progress take effect within the call, while score requests and
 * logins are queued and answered by callback at a later Update. Tests therefore look at the state
 * both before and after Update to pin down when an answer arrives.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/RecordingGameServices.h"

using namespace engine::platform;

namespace {

// The unlocked list holds each name once, in order of first unlock, while the call record keeps
// the repeat: two names, three calls.
TEST(RecordingGameServices, AchievementUnlocksOnceButEveryCallIsRecorded) {
    RecordingGameServices games;
    games.UnlockAchievement("Iron Bull");
    games.UnlockAchievement("Animal Friend");
    games.UnlockAchievement("Iron Bull");
    EXPECT_EQ(games.UnlockedAchievements(), (std::vector<std::string>{"Iron Bull", "Animal Friend"}));
    EXPECT_EQ(games.CountOf("UnlockAchievement"), 3u);
    EXPECT_EQ(games.CallTexts().back(), "UnlockAchievement(\"Iron Bull\")");
}

TEST(RecordingGameServices, ProgressOnlyGrowsAndUnlocksAtOneHundred) {
    RecordingGameServices games;
    struct Step {
        double report;
        double progress;
        bool unlocked;
    };
    // The rows build on each other, as all go to one achievement. A NaN report leaves 25 in place,
    // 150 is capped at 100 and unlocks, and the later 50 neither lowers the progress nor locks it
    // again.
    const Step steps[] = {
        {25, 25, false},
        {10, 25, false},  // lower reports do not move it back
        {std::numeric_limits<double>::quiet_NaN(), 25, false},
        {99.5, 99.5, false},
        {150, 100, true},
        {50, 100, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.report);
        games.ReportProgress("Completionist", s.report);
        EXPECT_EQ(games.AchievementProgress("Completionist"), s.progress);
        EXPECT_EQ(games.IsAchievementUnlocked("Completionist"), s.unlocked);
    }
    EXPECT_EQ(games.UnlockedAchievements().size(), 1u);
    // Already unlocked through progress, so the direct unlock must not add a second entry.
    games.UnlockAchievement("Completionist");
    EXPECT_EQ(games.UnlockedAchievements().size(), 1u);
}

TEST(RecordingGameServices, PlayerScoreArrivesAtTheNextUpdateWithTheBestPosted) {
    RecordingGameServices games;
    std::vector<std::optional<int64_t>> answers;
    auto keep = [&](std::optional<int64_t> score) { answers.push_back(score); };

    games.LoadPlayerScore("Rescued Animals", keep);
    EXPECT_TRUE(answers.empty()) << "answered inside the call";
    games.Update();
    ASSERT_EQ(answers.size(), 1u);
    // Tests that the optional is empty: a score never posted is answered with no value, not with
    // 0.
    EXPECT_FALSE(answers[0]) << "never posted";

    games.ReportScore("Rescued Animals", 7);
    games.ReportScore("Rescued Animals", 3);
    games.LoadPlayerScore("Rescued Animals", keep);
    // The score is read when the answer is delivered, not when it is requested. Of 7, 3 and 9 the
    // best at that point is 9; reading at the request would have given 7.
    games.ReportScore("Rescued Animals", 9);  // lands before the answer does
    games.Update();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], 9);
}

// The inner request is made while Update is handing out answers. It must not be served in that
// same pass, or a callback that always asks again would keep Update from returning.
TEST(RecordingGameServices, RequestMadeInsideAnAnswerWaitsForTheFollowingUpdate) {
    RecordingGameServices games;
    games.SetPlayerScore("Arcade Freak", 12);
    int answered = 0;
    games.LoadPlayerScore("Arcade Freak", [&](std::optional<int64_t>) {
        ++answered;
        games.LoadPlayerScore("Arcade Freak", [&](std::optional<int64_t> s) {
            ++answered;
            EXPECT_EQ(s, 12);
        });
    });
    games.Update();
    EXPECT_EQ(answered, 1);
    games.Update();
    EXPECT_EQ(answered, 2);
}

TEST(RecordingGameServices, LoginAnswersLaterAndAThrowingCallbackIsContained) {
    RecordingGameServices games;
    games.SetLoginResult(false);
    std::optional<bool> signedIn;
    games.Login([&](bool ok) {
        signedIn = ok;
        throw std::runtime_error("login handler broke");
    });
    games.Login([&](bool) {});
    // Means no answer yet, since the optional is still empty; the comparison after Update checks
    // for an actual false.
    EXPECT_FALSE(signedIn);
    // Has to exist before Update, which is where the handler throws and the error is logged.
    engine::LogCapture log;
    games.Update();
    EXPECT_EQ(signedIn, false);
    EXPECT_FALSE(games.IsLoggedIn());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "login handler broke"));
    // The exception from the first handler does not leave the second login waiting: both answers
    // are gone from the queue.
    EXPECT_EQ(games.PendingAnswers(), 0u);
}

TEST(RecordingGameServices, ScreensAndReviewAreRecordedInOrder) {
    RecordingGameServices games;
    games.RequestStoreReview();
    games.ShowLeadersBoards();
    games.ShowAchievements();
    EXPECT_EQ(games.CallTexts(),
              (std::vector<std::string>{"RequestStoreReview()", "ShowLeadersBoards()", "ShowAchievements()"}));
}

}  // namespace
