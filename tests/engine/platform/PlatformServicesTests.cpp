/*
 * Checks the registry that hands out one current implementation for each service interface. Get
 * returns a default until Set or a Scoped object puts another in its place, and Update passes the
 * frame on to the current services so that they deliver their waiting answers. The registry is
 * global, so the tests call ResetAll first to be independent of what ran before.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/PlatformServices.h"
#include "engine/platform/RecordingGameServices.h"
#include "engine/platform/RecordingNativeDialogs.h"
#include "engine/platform/SystemLocale.h"

using namespace engine::platform;

namespace {

TEST(PlatformServices, DefaultsAreStandInsThatTestsCanReplaceForAScope) {
    PlatformServices::ResetAll();
    EXPECT_NE(dynamic_cast<RecordingGameServices*>(&PlatformServices::Get<IGameServices>()), nullptr);
    EXPECT_NE(dynamic_cast<SystemLocale*>(&PlatformServices::Get<ILocale>()), nullptr);
    IGameServices* standIn = &PlatformServices::Get<IGameServices>();
    EXPECT_EQ(&PlatformServices::Get<IGameServices>(), standIn) << "one instance per run";

    auto mine = std::make_shared<RecordingGameServices>();
    {
        PlatformServices::Scoped<IGameServices> scope(mine);
        // The call goes through the interface, and the check after the block reads it from the
        // concrete object, which outlives the scope because the test shares its ownership.
        PlatformServices::Get<IGameServices>().UnlockAchievement("Explorer");
        auto locale = std::make_shared<SystemLocale>("DE", "de");
        PlatformServices::Scoped<ILocale> localeScope(locale);
        EXPECT_EQ(PlatformServices::Get<ILocale>().CountryCode(), "DE");
    }
    EXPECT_TRUE(mine->IsAchievementUnlocked("Explorer"));
    EXPECT_EQ(&PlatformServices::Get<IGameServices>(), standIn) << "the scope put the stand-in back";

    PlatformServices::Set<IGameServices>(nullptr);
    EXPECT_NE(&PlatformServices::Get<IGameServices>(), nullptr);
    PlatformServices::ResetAll();
}

TEST(PlatformServices, UpdateDeliversTheAnswersOfEveryCurrentService) {
    PlatformServices::ResetAll();
    auto games = std::make_shared<RecordingGameServices>();
    auto dialogs = std::make_shared<RecordingNativeDialogs>();
    PlatformServices::Scoped<IGameServices> s1(games);
    PlatformServices::Scoped<INativeDialogs> s2(dialogs);
    int answers = 0;
    // The score request is answered without a script, while the dialog needs a scripted press.
    // Both wait for the registry's Update, so the count goes from 0 straight to 2.
    PlatformServices::Get<IGameServices>().LoadPlayerScore("Total Points", [&](auto) { ++answers; });
    PlatformServices::Get<INativeDialogs>().ShowMessage("t", "m", "Ok", [&](int) { ++answers; });
    dialogs->ScriptAnswer(0);
    EXPECT_EQ(answers, 0);
    PlatformServices::Update();
    EXPECT_EQ(answers, 2);
}

TEST(PlatformServices, AnswerThatReplacesItsOwnServiceIsSafe) {
    PlatformServices::ResetAll();
    auto games = std::make_shared<RecordingGameServices>();
    PlatformServices::Set<IGameServices>(games);
    bool answered = false;
    games->Login([&](bool) {
        // This runs inside the service's own Update and drops the registry's reference. Something
        // must still hold the service until that call returns, or it would be destroyed while its
        // code is running.
        PlatformServices::Set<IGameServices>(nullptr);
        answered = true;
    });
    games.reset();  // the registry holds the only reference now
    PlatformServices::Update();
    EXPECT_TRUE(answered);
    PlatformServices::ResetAll();
}

}  // namespace
