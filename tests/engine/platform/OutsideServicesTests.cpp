/*
 * Checks the recording versions of the outside services, which write down their calls as text and
 * hold back callbacks until Update. The first tests use one service on its own and compare its own
 * call list, sent events or results. The last one installs six services in PlatformServices, calls
 * them through their interfaces and reads the journal that CallRecorder shares between them.
 * Because that journal outlives a single test, it has to be cleared before the calls under test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/CallRecorder.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/RecordingAdMediation.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/platform/RecordingEngineAdNetwork.h"
#include "engine/platform/RecordingEngineOnlineServices.h"
#include "engine/platform/RecordingInstallAttribution.h"
#include "engine/platform/RecordingSocialNetwork.h"

using namespace engine::platform;

namespace {

// Copies the shared journal into a vector, so that a test can compare all its lines and their
// order with one expected list.
std::vector<std::string> JournalLines() {
    return {CallRecorder::Journal().begin(), CallRecorder::Journal().end()};
}

TEST(RecordingAnalytics, SendsOnlyWhileInitialisedAndEnabled) {
    RecordingAnalytics analytics;
    // This comes before Initialize, so it is recorded as a call but not sent. It is not kept for
    // later either: it is missing from SentEvents at the end.
    analytics.AddDesignEvent("early", std::nullopt);
    analytics.SetEnabled(false);
    analytics.Initialize();
    // Initialised but disabled, so this event is dropped too; enabling the service on the next
    // line does not bring it back.
    analytics.AddProgressionEvent(ProgressionStatus::Start, "world_01", "level_01", "levelIndex_0");
    analytics.SetEnabled(true);
    analytics.AddProgressionEvent(ProgressionStatus::Complete, "world_03", "level_03", "levelIndex_12", 1234);
    analytics.AddDesignEvent("coins", 2.5);

    // CountOf counts calls, sent or not: Start and Complete make 2, though just Complete reaches
    // SentEvents.
    EXPECT_EQ(analytics.CountOf("AddProgressionEvent"), 2u);
    EXPECT_EQ(analytics.SentEvents(),
              (std::vector<std::string>{
                  "AddProgressionEvent(\"Complete\", \"world_03\", \"level_03\", \"levelIndex_12\", 1234)",
                  "AddDesignEvent(\"coins\", 2.5)"}));
}

TEST(RecordingAnalytics, TrackingAuthorisationIsAnsweredLater) {
    RecordingAnalytics analytics;
    analytics.SetTrackingAnswer(TrackingAuthorization::Denied);
    // Empty until the callback runs, which tells an answer that has not come yet from any real
    // answer.
    std::optional<TrackingAuthorization> answer;
    analytics.RequestTrackingAuthorization([&](TrackingAuthorization a) { answer = a; });
    EXPECT_FALSE(answer);
    analytics.Update();
    EXPECT_EQ(answer, TrackingAuthorization::Denied);
}

TEST(RecordingSocialNetwork, InitialisationCompletesOnTheNextUpdate) {
    RecordingSocialNetwork social;
    bool activated = false;
    // The callback calls back into the service while Update is delivering it. Both calls must be
    // accepted there, and they appear in the call list after Initialize().
    social.Initialize([&] {
        social.SetAdvertiserTrackingEnabled(false);
        social.ActivateApp();
        activated = true;
    });
    EXPECT_FALSE(social.IsInitialized());
    social.Update();
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_TRUE(activated);
    social.LogAppEvent("level_done", 1, {{"level", "3"}});
    EXPECT_EQ(social.CallTexts(),
              (std::vector<std::string>{"Initialize()", "SetAdvertiserTrackingEnabled(false)", "ActivateApp()",
                                        "LogAppEvent(\"level_done\", 1, {\"level\": \"3\"})"}));
}

TEST(RecordingEngineOnlineServices, StartSucceedsOrFailsOnALaterFrame) {
    RecordingEngineOnlineServices services;
    std::vector<std::string> results;
    // Turns both outcomes into text, so one list shows how many answers came, in what order and
    // with what error.
    auto keep = [&](bool ok, const std::string& error) { results.push_back(ok ? "ok" : "failed: " + error); };
    // The failure is used up by one request: of the two queued below, the first gets "offline" and
    // the second succeeds, both in the same Update.
    services.FailNextInitialization("offline");
    services.InitializeAsync("production", keep);
    services.InitializeAsync("production", keep);
    EXPECT_TRUE(results.empty());
    services.Update();
    EXPECT_EQ(results, (std::vector<std::string>{"failed: offline", "ok"}));
    EXPECT_TRUE(services.IsInitialized());
}

// The start-up's consent step touches five services; the journal shows their order.
TEST(OutsideServices, JournalKeepsTheOrderOfCallsAcrossServices) {
    // The concrete pointers are kept beside the registry because the last checks ask for state,
    // such as IsConnected, on the recording types.
    auto analytics = std::make_shared<RecordingAnalytics>();
    auto online = std::make_shared<RecordingEngineOnlineServices>();
    auto engineAds = std::make_shared<RecordingEngineAdNetwork>();
    auto mediation = std::make_shared<RecordingAdMediation>();
    auto social = std::make_shared<RecordingSocialNetwork>();
    auto attribution = std::make_shared<RecordingInstallAttribution>();
    PlatformServices::Scoped<IAnalytics> s1(analytics);
    PlatformServices::Scoped<IEngineOnlineServices> s2(online);
    PlatformServices::Scoped<IEngineAdNetwork> s3(engineAds);
    PlatformServices::Scoped<IAdMediation> s4(mediation);
    PlatformServices::Scoped<ISocialNetwork> s5(social);
    PlatformServices::Scoped<IInstallAttribution> s6(attribution);
    // Drops whatever earlier tests or the set-up above left in the shared journal, so the
    // comparison starts at the first consent call.
    CallRecorder::ClearJournal();

    // The two consents differ on purpose, so a mixed-up or uninverted value shows. With analytics
    // consent false, the limit flags become true and the metadata "false", while mediation gets
    // true.
    bool analyticsConsent = false, adConsent = true;
    PlatformServices::Get<IAnalytics>().SetEnabled(analyticsConsent);
    PlatformServices::Get<IAnalytics>().Initialize();
    PlatformServices::Get<IEngineOnlineServices>().SetLimitUserTracking(!analyticsConsent);
    PlatformServices::Get<IEngineAdNetwork>().SetMetaData("gdpr", "consent", analyticsConsent ? "true" : "false");
    PlatformServices::Get<IAdMediation>().SetHasUserConsent(adConsent);
    PlatformServices::Get<ISocialNetwork>().SetLimitEventUsage(!analyticsConsent);
    // The reference stays valid to the end of the test, since both s6 and the local pointer keep
    // the service alive.
    auto& att = PlatformServices::Get<IInstallAttribution>();
    att.SetApiKey("TEAQ4UGQ2JSS0WVD3BSVN2066440RCMH");
    att.SetAppStoreType(AppStoreType::GooglePlay);
    att.OptOutParameter("imei");
    att.OptOut();
    att.Connect();

    EXPECT_EQ(JournalLines(), (std::vector<std::string>{
                                  "Analytics.SetEnabled(false)",
                                  "Analytics.Initialize()",
                                  "EngineOnlineServices.SetLimitUserTracking(true)",
                                  "EngineAdNetwork.SetMetaData(\"gdpr\", \"consent\", \"false\")",
                                  "AdMediation.SetHasUserConsent(true)",
                                  "SocialNetwork.SetLimitEventUsage(true)",
                                  "InstallAttribution.SetApiKey(\"****WXYZ\")",  // keys are never logged whole
                                  "InstallAttribution.SetAppStoreType(\"GooglePlay\")",
                                  "InstallAttribution.OptOutParameter(\"imei\")",
                                  "InstallAttribution.OptOut()",
                                  "InstallAttribution.Connect()",
                              }));
    EXPECT_TRUE(attribution->IsConnected());
    EXPECT_FALSE(attribution->IsOptedIn());
    EXPECT_TRUE(online->IsUserTrackingLimited());
}

}  // namespace
