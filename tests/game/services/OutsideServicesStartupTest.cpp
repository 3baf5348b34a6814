// The small start-up components of the outside services: attribution, tracking authorisation,
// online services, the comeback notification, the play time and the platform screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Content.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/platform/CallRecorder.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/platform/RecordingEngineOnlineServices.h"
#include "engine/platform/RecordingLocalNotifications.h"
#include "foundation/localization/LocalizationSystem.h"
#include "foundation/save_system/SaveSystem.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsTrackingAuthorization.h"
#include "services/analytics/AttributionInit.h"
#include "services/analytics/EngineServicesInit.h"
#include "services/analytics/NotificationsManager.h"
#include "services/analytics/OpenNativeUI.h"
#include "services/analytics/SocialAnalytics.h"
#include "services/analytics/TimePlayed.h"
#include "services/gdpr/GDPRMain.h"

namespace {

using namespace Game::Analytics;
using Brightloom::GDPR::GDPRMain;
using engine::platform::PlatformServices;

// SetUp puts the shared static state (preferences, platform services, call journal, language) at a
// known start before each test, so a test can compare the journal with an exact list of calls.
class OutsideServicesStartup : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Prefs::ResetForTests();
        PlatformServices::ResetAll();
        engine::platform::Install(engine::Engine::Get());
        // Cleared after Install, so that calls made while the services are put in place cannot
        // show up in a test's expected list.
        engine::platform::CallRecorder::ClearJournal();
        // The store type "GooglePlay" expected below depends on this platform. The setting is
        // static, so TearDown puts the host's own platform back for later tests.
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        std::string error;
        ASSERT_TRUE(engine::Content::Initialize(WOODHEW_CONTENT_DIR, error)) << error;
        LocalizationSystem::ResetForTests();
        LocalizationSystem::Load();
        // The comeback notification's body is compared as English text, so the language must not
        // depend on the machine.
        LocalizationSystem::SetSelectedLanguage("English");
    }
    void TearDown() override {
        engine::Application::SetPlatform(engine::Application::HostPlatform());
        EngineFixture::TearDown();
    }
    static std::vector<std::string> Journal() {
        auto& j = engine::platform::CallRecorder::Journal();
        // Copies the entries, so the result stays as it was when the journal is cleared later.
        return {j.begin(), j.end()};
    }
    template <class T>
    T& Make(const std::string& name) {
        // The component belongs to its new object in the test's scene. The returned reference is
        // good only until that object is destroyed.
        return engine::GameObject::Create(name, scene_).AddComponent<T>();
    }
};

TEST_F(OutsideServicesStartup, OneAttributionConnectsAndReconnectsOnResumeASecondDestroysItself) {
    // The first of the three answers is the one that decides between OptOut() here and OptIn()
    // after the resume.
    GDPRMain::StoreConsents(false, true, true);
    auto& first = Make<AttributionInit>("Attribution");
    Step(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"InstallAttribution.SetApiKey(\"****MVW6\")",
                                                    "InstallAttribution.SetAppStoreType(\"GooglePlay\")",
                                                    "InstallAttribution.OptOutParameter(\"imei\")",
                                                    "InstallAttribution.OptOut()", "InstallAttribution.Connect()"}));
    EXPECT_EQ(AttributionInit::Instance(), &first);

    auto& second = Make<AttributionInit>("Attribution 2");
    // Taken before the frames run: once the second component has destroyed itself, its plain
    // reference may no longer be used, while a Ref can still be asked whether the object lives.
    engine::Ref<engine::GameObject> secondObject(&second.gameObject());
    Step(2);
    EXPECT_FALSE(secondObject) << "the second destroyed itself";
    engine::platform::CallRecorder::ClearJournal();
    GDPRMain::StoreConsents(true, true, true);
    engine::Engine::Get().SendApplicationPause(true);
    EXPECT_TRUE(Journal().empty()) << "pausing connects nothing";
    engine::Engine::Get().SendApplicationPause(false);
    // The resume repeats the whole sequence of five calls, not just Connect().
    EXPECT_EQ(Journal().size(), 5u);
    // Index 3 is the place where the first run had OptOut(), so the consent is read again at each
    // connect and not kept from the start.
    EXPECT_EQ(Journal()[3], "InstallAttribution.OptIn()");
    engine::DestroyImmediate(&first.gameObject());
    // The instance pointer must be cleared with its object, or it would dangle.
    EXPECT_EQ(AttributionInit::Instance(), nullptr);
}

TEST_F(OutsideServicesStartup, TrackingAuthorizationStartsAnalyticsInEveryOutcomeUnderTheConsent) {
    using engine::platform::TrackingAuthorization;
    const TrackingAuthorization outcomes[] = {TrackingAuthorization::NotDetermined, TrackingAuthorization::Restricted,
                                              TrackingAuthorization::Denied, TrackingAuthorization::Authorized};
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    for (TrackingAuthorization outcome : outcomes) {
        SCOPED_TRACE(static_cast<int>(outcome));
        // A new recorder for each outcome keeps the exact call lists from mixing with those of the
        // round before.
        auto analytics = std::make_shared<engine::platform::RecordingAnalytics>();
        PlatformServices::Set<engine::platform::IAnalytics>(analytics);
        analytics->SetTrackingAnswer(outcome);
        engine::di::Container container;
        container.Bind<AnalyticsManager>().FromNew([] { return std::make_shared<AnalyticsManager>(); });
        auto& tracking = Make<AnalyticsTrackingAuthorization>("Tracking");
        // Injection and the AfterATT call must both be in place before the first frame, because
        // that frame already raises the event.
        container.Inject(tracking);
        tracking.AfterATT.AddCall(tracking, "Init");
        Step(1);  // the first frame raises AfterATT, which asks
        EXPECT_EQ(analytics->CallTexts(), std::vector<std::string>{"RequestTrackingAuthorization()"});
        // The answer takes effect one frame after the request. SetEnabled(false) must come before
        // Initialize(), or analytics would start with submission still on. No consent was stored
        // after the preferences were reset, so all four outcomes give the same list.
        Step(1);
        EXPECT_EQ(analytics->CallTexts(), (std::vector<std::string>{"RequestTrackingAuthorization()", "SetEnabled(false)",
                                                                     "Initialize()"}))
            << "no analytics consent: started with submission off";
        // Removed at once, so that this component takes no part in the next outcome's frames.
        engine::DestroyImmediate(&tracking.gameObject());
    }
}

TEST_F(OutsideServicesStartup, AnalyticsStartsOncePerRunWhicheverManagerAsks) {
    auto analytics = std::make_shared<engine::platform::RecordingAnalytics>();
    PlatformServices::Set<engine::platform::IAnalytics>(analytics);
    // Two separate managers share the started state: the second call adds no Initialize and no
    // second SocialAnalytics object, yet its manager reports itself as initialised.
    AnalyticsManager intro, main;
    intro.Initialize();
    main.Initialize();
    EXPECT_TRUE(main.Initialized());
    EXPECT_EQ(analytics->CountOf("Initialize"), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<SocialAnalytics>().size(), 1u);
}

TEST_F(OutsideServicesStartup, OnlineServicesStartForTheEnvironmentAndAFailureIsLogged) {
    auto services = std::make_shared<engine::platform::RecordingEngineOnlineServices>();
    PlatformServices::Set<engine::platform::IEngineOnlineServices>(services);
    // Must be set before the component runs, since it applies to the next initialisation.
    services->FailNextInitialization("no network");
    Make<EngineServicesInit>("Services");
    engine::LogCapture log;
    Step(2);
    // A single entry also shows that the failure is not followed by another try within these two
    // frames.
    EXPECT_EQ(services->CallTexts(), std::vector<std::string>{"InitializeAsync(\"production\")"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no network"));
}

TEST_F(OutsideServicesStartup, TheComebackNotificationIsScheduledAtQuitAndClearedAtTheNextStart) {
    auto notifications = std::make_shared<engine::platform::RecordingLocalNotifications>();
    PlatformServices::Set<engine::platform::ILocalNotifications>(notifications);
    auto& manager = Make<NotificationsManager>("Notifications");
    Step(1);
    EXPECT_TRUE(notifications->CallTexts().empty()) << "nothing pending at a first start";
    engine::LogCapture log;
    auto before = engine::platform::RecordingLocalNotifications::SystemNow();
    // Called directly, so the engine keeps running and a second manager can play the next start in
    // the same process.
    manager.OnApplicationQuit();
    ASSERT_EQ(notifications->Pending().size(), 1u);
    // A copy, because the pending list is emptied below while the id is still needed.
    const engine::platform::LocalNotification n = notifications->Pending()[0];
    EXPECT_EQ(n.title, "Hewquest");
    EXPECT_EQ(n.body, "The forest misses you, lumberjack! Come back and chop.");
    // One day is 86400 seconds; the two seconds of tolerance cover the clock moving between the
    // two readings.
    EXPECT_NEAR(static_cast<double>(n.fireTime - before), 24 * 3600, 2);
    // The stored id is the link between runs: the next manager finds the notification to clear
    // through it.
    EXPECT_EQ(engine::Prefs::GetString("PendingNotifKey"), n.id);
    EXPECT_TRUE(log.Contains("Scheduled Notification " + n.id));

    Make<NotificationsManager>("Notifications next run");
    Step(1);
    EXPECT_TRUE(notifications->Pending().empty());
    EXPECT_TRUE(log.Contains("Cleared notif " + n.id));
    // The default "x" would come back if the key were gone, so "" means the key is kept with an
    // empty text.
    EXPECT_EQ(engine::Prefs::GetString("PendingNotifKey", "x"), "");
}

TEST_F(OutsideServicesStartup, ThePlayTimeGrowsByTheRunAtQuit) {
    using Prefs = Core::Persistent::SaveSystem::StoredPrefs;
    Prefs::SetTimePlayed(std::chrono::seconds(100));
    auto& time = Make<TimePlayed>("TimePlayed");
    Step(100);  // 2 s
    double run = engine::Time::RealtimeSinceStartup();
    EXPECT_NEAR(TimePlayed::GetTimePlayed().count(), 100 + run, 1e-6);
    time.OnApplicationQuit();
    // Adding 0.5 before the cut rounds to the nearest second: a run of 2.0 s gives 102.5 and
    // stores 102, one of 2.6 s gives 103.1 and stores 103.
    EXPECT_EQ(Prefs::GetTimePlayed().count(), static_cast<long long>(100 + run + 0.5));
}

TEST_F(OutsideServicesStartup, NativeScreensOpenThroughTheGameServices) {
    auto& open = Make<OpenNativeUI>("Open");
    open.OpenAchievements();
    open.OpenLeaderboards();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"GameServices.ShowAchievements()", "GameServices.ShowLeadersBoards()"}));
}

}  // namespace
