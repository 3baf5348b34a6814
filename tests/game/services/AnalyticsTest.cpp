/*
 * Checks that player consent gates analytics, and which calls reach the platform services.
 * Consents are written to the stored preferences, the managers read them, and the recorded journal
 * of platform calls shows what was sent and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/platform/CallRecorder.h"
#include "engine/platform/PlatformServices.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/SocialAnalytics.h"
#include "services/gdpr/GDPRMain.h"

namespace {

using namespace Game::Analytics;
using Brightloom::GDPR::GDPRMain;
using enginetest::EngineFixture;

class Analytics : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Prefs::ResetForTests();
        engine::platform::PlatformServices::ResetAll();
        engine::platform::Install(engine::Engine::Get());
        // Cleared last, after the services are installed, so that the first journal entry belongs
        // to the test.
        engine::platform::CallRecorder::ClearJournal();
    }
    std::vector<std::string> Journal() const {
        auto& j = engine::platform::CallRecorder::Journal();
        return {j.begin(), j.end()};
    }
};

TEST_F(Analytics, ConsentQueriesNeedAStoredOne) {
    EXPECT_FALSE(GDPRMain::IsAnalyticsConsent());
    // A stored value that is not a yes does not count as consent, even though the key exists.
    engine::Prefs::SetInt("ANALYTICS_CONSENT", 2);
    EXPECT_FALSE(GDPRMain::IsAnalyticsConsent());
    // The second flag is the advertisement consent: it is the only false one, and only that query
    // answers no.
    GDPRMain::StoreConsents(true, false, true);
    EXPECT_TRUE(GDPRMain::IsAnalyticsConsent());
    EXPECT_FALSE(GDPRMain::IsAdvertisementConsent());
    EXPECT_TRUE(GDPRMain::IsPlayerInAppropriateAge());
}

TEST_F(Analytics, ProgressionIdsAndNothingWithoutConsent) {
    AnalyticsManager manager;
    manager.LogLevelStart(3, 3, 12);
    EXPECT_TRUE(Journal().empty()) << "no consent: nothing sent";
    GDPRMain::StoreConsents(true, true, true);
    // The same manager that was silent now sends, so consent is looked up at each call and not
    // remembered from construction.
    manager.LogLevelStart(3, 3, 12);
    manager.LogLevelCompleted(1, 1, 0, 4200);
    // World and level are padded to two digits, so 3 becomes 03, while the level index is written
    // as it is.
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "Analytics.AddProgressionEvent(\"Start\", \"world_03\", \"level_03\", \"levelIndex_12\")",
                             "Analytics.AddProgressionEvent(\"Complete\", \"world_01\", \"level_01\", \"levelIndex_0\", 4200)"}));
}

TEST_F(Analytics, InitializeOnceWithSubmissionOffWithoutConsent) {
    AnalyticsManager manager;
    manager.Initialize();
    // The repeated call must not add a second social component; the count below is still one.
    manager.Initialize();
    EXPECT_EQ(engine::FindObjectsOfType<SocialAnalytics>().size(), 1u);
    auto journal = Journal();
    ASSERT_GE(journal.size(), 2u);
    // Submission is switched off before the service starts, so there is no moment in which it runs
    // without consent.
    EXPECT_EQ(journal[0], "Analytics.SetEnabled(false)");
    EXPECT_EQ(journal[1], "Analytics.Initialize()");
}

TEST_F(Analytics, SocialClientTakesTheConsentsOnce) {
    GDPRMain::StoreConsents(false, true, true);
    auto& s = engine::GameObject::Create("S").AddComponent<SocialAnalytics>();
    s.TryInit();
    Step(2);  // the client answers its initialisation on a later frame
    // The second attempt must leave no trace: each call is listed once in the expected journal.
    s.TryInit();
    Step(2);
    std::vector<std::string> social;
    // Keeps only the lines that begin with this prefix, so calls to other services don't affect
    // the comparison.
    for (auto& line : Journal())
        if (line.rfind("SocialNetwork.", 0) == 0) social.push_back(line);
    EXPECT_EQ(social, (std::vector<std::string>{"SocialNetwork.Initialize()", "SocialNetwork.SetAdvertiserTrackingEnabled(true)",
                                                "SocialNetwork.SetAutoLogAppEventsEnabled(false)",
                                                "SocialNetwork.ActivateApp()"}));
}

}  // namespace
