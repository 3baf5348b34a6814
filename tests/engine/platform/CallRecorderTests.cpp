/*
 * Checks how service calls are turned into text and kept. Arguments are formatted by
 * CallRecorder::Arg, each service holds its own list of calls, and a journal shared by the
 * services holds them all in order with the service's name in front. Because the journal outlives
 * a single service, a test that compares its full content has to clear it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/CallRecorder.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/platform/RecordingGameServices.h"

using namespace engine::platform;

namespace {

TEST(CallRecorder, ArgumentsReadLikeCode) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // The long integer is -(2^53 + 1), which a double cannot hold, so it would come out changed if
    // integers were formatted through one. The map is given as b, a and prints as a, b, because
    // std::map iterates in key order.
    const Case cases[] = {
        {CallRecorder::Arg(std::string("Iron Bull")), "\"Iron Bull\""},
        {CallRecorder::Arg("It's \"quoted\"\\\n"), "\"It's \\\"quoted\\\"\\\\\\n\""},
        {CallRecorder::Arg(std::string("\x01")), "\"\\x01\""},
        {CallRecorder::Arg(true), "true"},
        {CallRecorder::Arg(false), "false"},
        {CallRecorder::Arg(int64_t{-9007199254740993}), "-9007199254740993"},
        {CallRecorder::Arg(0.1), "0.1"},
        {CallRecorder::Arg(100.0), "100"},
        {CallRecorder::Arg(1.5f), "1.5"},
        {CallRecorder::Arg(std::numeric_limits<double>::quiet_NaN()), "nan"},
        {CallRecorder::Arg(std::optional<double>()), "none"},
        {CallRecorder::Arg(std::optional<double>(2.5)), "2.5"},
        {CallRecorder::Arg(engine::Color(0, 0, 0, 1)), "(0, 0, 0, 1)"},
        {CallRecorder::Arg(std::map<std::string, std::string>{{"b", "2"}, {"a", "1"}}), "{\"a\": \"1\", \"b\": \"2\"}"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(CallRecorder, EachServiceKeepsItsCallsAndTheJournalKeepsTheOrderAcrossThem) {
    // Calls from tests that ran earlier in this process would otherwise stand in front of the
    // three expected entries.
    CallRecorder::ClearJournal();
    RecordingGameServices games;
    RecordingAnalytics analytics;
    games.UnlockAchievement("Explorer");
    analytics.Initialize();
    games.ReportScore("Total Points", 42);

    EXPECT_EQ(games.CallTexts(), (std::vector<std::string>{"UnlockAchievement(\"Explorer\")",
                                                           "ReportScore(\"Total Points\", 42)"}));
    EXPECT_EQ(analytics.CallTexts(), (std::vector<std::string>{"Initialize()"}));
    EXPECT_EQ(std::vector<std::string>(CallRecorder::Journal().begin(), CallRecorder::Journal().end()),
              (std::vector<std::string>{"GameServices.UnlockAchievement(\"Explorer\")", "Analytics.Initialize()",
                                        "GameServices.ReportScore(\"Total Points\", 42)"}));
    EXPECT_EQ(games.CountOf("ReportScore"), 1u);
}

TEST(CallRecorder, KeepsOnlyTheNewestCalls) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);  // ten thousand info lines otherwise
    RecordingGameServices games;
    // Posts scores 0 to kMaxCalls + 4, five more than fit. Scores 0 to 4 are dropped, so the
    // oldest call left has "5" as its second argument.
    for (size_t i = 0; i < CallRecorder::kMaxCalls + 5; ++i) games.ReportScore("t", static_cast<int64_t>(i));
    ASSERT_EQ(games.Calls().size(), CallRecorder::kMaxCalls);
    EXPECT_EQ(games.Calls().front().args[1], "5");
    EXPECT_LE(CallRecorder::Journal().size(), CallRecorder::kMaxCalls);
    // The console level is shared beyond this test, so it is put back for those that follow.
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
}

}  // namespace
