// The ads manager and its two adapters on the recording stand-ins of the ad SDKs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WrenlyFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/RecordingAdMediation.h"
#include "engine/platform/RecordingEngineAdNetwork.h"
#include "services/wrenly/AdsManager.h"

namespace servicestest {
namespace {

using engine::LogLevel;
using engine::platform::AdShowOutcome;
using engine::platform::IAdMediation;
using engine::platform::IEngineAdNetwork;
using engine::platform::PlatformServices;
using engine::platform::RecordingAdMediation;
using engine::platform::RecordingEngineAdNetwork;
using wrenly::Wrenly;
using wrenly::WrenlyAdsManager;
using wrenly::Ads::AdsManager;
using wrenly::Ads::Networks::AdsNetworkEngine;
using wrenly::Ads::Networks::Mediation::AdsNetworkMediation;

// The recorders stand in for both ad SDKs. The tests hold the same objects as the adapters, so
// they can set up outcomes beforehand and read the calls afterwards. A show's return value tells
// whether it started; its result comes later through the callbacks counted here.
class WrenlyAdsManagerTest : public WrenlyFixture {
protected:
    void SetUp() override {
        WrenlyFixture::SetUp();
        engineAds_ = std::make_shared<RecordingEngineAdNetwork>();
        mediation_ = std::make_shared<RecordingAdMediation>();
        PlatformServices::Set<IEngineAdNetwork>(engineAds_);
        PlatformServices::Set<IAdMediation>(mediation_);
        AdsNetworkEngine::SetGameId("1234");
        AdsNetworkMediation::OverrideSdkKey("sdk-key-for-tests");
        // Ties the network name used in a configuration document to the adapter class that serves
        // it.
        WrenlyAdsManager::SetIdForAd<AdsNetworkEngine>("engine_ads");
        WrenlyAdsManager::SetIdForAd<AdsNetworkMediation>("mediation_sdk");
    }
    // Shows with counters for the callbacks.
    bool Interstitial(const std::string& location) {
        return WrenlyAdsManager::ShowInterstitial([this] { ++completed_; }, [this] { ++failed_; }, location);
    }
    bool Rewarded() {
        return WrenlyAdsManager::ShowRewardedVideo([this] { ++completed_; }, [this] { ++failed_; });
    }
    // The library without a document, the adapters started and their ads loaded.
    void StartWithoutConfiguration() {
        // With the download failing there is no configuration, so requests take the ads manager's
        // default path.
        http_->SetFailure("http://config.test/doc.json", "offline");
        Wrenly::Initialize("http://config.test/doc.json", true);
        Step(4);
    }
    // Advances game time frame by frame without real waiting. The small tolerance keeps rounding
    // in the summed frame times from costing one frame more; a time already reached steps nothing.
    void StepToTime(double seconds) {
        while (engine::Time::TimeSinceStart() + 1e-6 < seconds) Step(1);
    }

    std::shared_ptr<RecordingEngineAdNetwork> engineAds_;
    std::shared_ptr<RecordingAdMediation> mediation_;
    int completed_ = 0;
    int failed_ = 0;
};

TEST_F(WrenlyAdsManagerTest, WithoutAConfigurationBothSdksStartAndLoadAFrameLater) {
    http_->SetFailure("http://config.test/doc.json", "offline");
    engine::LogCapture log;
    Wrenly::Initialize("http://config.test/doc.json", true);
    // The ads manager starts even though the download failed, while
    // WrenlyAdsManager::Initialized() stays false because it asks for a configuration.
    ASSERT_TRUE(StepUntil([] { return AdsManager::Initialized(); }));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "wrenly plugin is not initialized! Call Wrenly.Initialize first."));
    EXPECT_FALSE(WrenlyAdsManager::Initialized());
    // No load yet in this frame: loading has to wait until the SDK has answered that it is
    // initialised.
    EXPECT_EQ(engineAds_->CallTexts(), std::vector<std::string>{"Initialize(\"1234\", false)"});
    // The recorder masks the key and keeps its last four characters, so "sdk-key-for-tests" reads
    // "****ests".
    EXPECT_EQ(mediation_->CallTexts(), (std::vector<std::string>{"SetSdkKey(\"****ests\")", "InitializeSdk()"}));
    Step(1);
    EXPECT_EQ(engineAds_->CallTexts(), (std::vector<std::string>{"Initialize(\"1234\", false)", "Load(\"Interstitial_Android\")",
                                                                 "Load(\"Rewarded_Android\")"}));
    EXPECT_EQ(mediation_->CountOf("LoadInterstitial"), 1u);
    EXPECT_EQ(mediation_->CountOf("LoadRewardedAd"), 1u);
    // Unlike the other two kinds, a banner is not prepared ahead but made when it is first shown.
    EXPECT_EQ(mediation_->CountOf("CreateBanner"), 0u);
}

TEST_F(WrenlyAdsManagerTest, TheDefaultPathPacesEveryLocationAsGameover) {
    StartWithoutConfiguration();
    StepToTime(30);
    engine::LogCapture log;
    EXPECT_FALSE(Interstitial("menu"));
    EXPECT_EQ(failed_, 1);
    // The refusal comes from the pacing alone; the ads are loaded, so no line may complain about a
    // missing one.
    EXPECT_FALSE(log.Contains("is not ready!"));
    // The default delay is 60 seconds from the start, of which 30 have passed. "menu" has no
    // pacing entry of its own and reports -1.
    EXPECT_EQ(WrenlyAdsManager::GetInterstitialTimeLeftToShow("gameover"), 30.0f);
    EXPECT_EQ(WrenlyAdsManager::GetInterstitialTimeLeftToShow("menu"), -1.0f);

    StepToTime(61);
    EXPECT_TRUE(Interstitial("menu"));
    // The next allowed time is set when the show is requested, not when it ends: 61 + 60 gives
    // 121, which is 60 seconds away now.
    EXPECT_NEAR(WrenlyAdsManager::GetInterstitialTimeLeftToShow("gameover"), 60.0f, 1e-3) << "moved before the show";
    // The result of a show arrives with the next frame.
    Step(1);
    EXPECT_EQ(completed_, 1);
    EXPECT_FALSE(Interstitial("level")) << "the next one waits for gameover's delay";
}

TEST_F(WrenlyAdsManagerTest, TheDefaultPathTriesEveryAdapterAfterTheRandomOne) {
    // Must be set before the start, as it applies to the next initialisation. With one adapter
    // empty, the outcome no longer depends on which one the random pick tries first.
    engineAds_->FailNextInitialization(1, "no engine network today");  // its adapter never has an ad
    StartWithoutConfiguration();
    StepToTime(61);
    EXPECT_TRUE(Interstitial("gameover")) << "whichever is tried first, the mediation network shows";
    EXPECT_EQ(mediation_->CountOf("ShowInterstitial"), 1u);
    EXPECT_EQ(engineAds_->CountOf("Show"), 0u);
    Step(1);
    EXPECT_EQ(completed_, 1);

    // The last show was at 61, so the pacing allows the next from 121 on. At 122 a refusal can
    // only come from the missing ads.
    StepToTime(122);
    // Takes away the mediation network's loaded ad, so now neither adapter has one.
    mediation_->Interstitials().SetReady("_interstitial_unit_", false);
    engine::LogCapture log;
    EXPECT_FALSE(Interstitial("gameover"));
    EXPECT_EQ(failed_, 1) << "once, after both were tried";
    EXPECT_GE(log.Count("Interstitial is not loaded"), 1u);
}

TEST_F(WrenlyAdsManagerTest, ConfiguredRequestsGiveUpAfterTenAttempts) {
    // The only network in each group has no adapter, so each new attempt picks the same one and
    // fails again. Setting interstitial_first_boot to 0 lifts the wait before the first
    // interstitial, which would otherwise refuse before any network is tried.
    StartWith(Document({{"5", "1", "unknown_network", "interstitial", "1"}, {"6", "2", "unknown_network", "video", "1"}},
                       {{"interstitial_first_boot", "0"}}));
    ASSERT_TRUE(WrenlyAdsManager::Initialized());
    engine::LogCapture log;
    EXPECT_FALSE(Interstitial("gameover"));
    EXPECT_EQ(log.Count("Cant show unknown_network"), 10u);
    EXPECT_EQ(failed_, 1);
    EXPECT_FALSE(Rewarded());
    // The capture still holds the interstitial's lines. The longer text matches only those of the
    // rewarded request, so the count is ten and not twenty.
    EXPECT_EQ(log.Count("Cant show unknown_network, implementation found: False"), 10u);
    EXPECT_EQ(failed_, 2);
}

TEST_F(WrenlyAdsManagerTest, MissingAdTypesRefuseWithTheirLines) {
    // A document with a banner only, so both video and interstitial lack a group to choose from.
    StartWith(Document({{"5", "1", "engine_ads", "banner", "1"}}, {}));
    engine::LogCapture log;
    EXPECT_FALSE(Rewarded());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "video is not enabled for this application!"));
    EXPECT_EQ(failed_, 0) << "a configuration without video calls no onFailed";
    EXPECT_FALSE(Interstitial("gameover"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "interstitial is not enabled for this application!"));
    // The count rises from 0 to 1 through the interstitial alone: this request does call onFailed.
    EXPECT_EQ(failed_, 1);
    EXPECT_FALSE(WrenlyAdsManager::HasRewardedVideo());
}

TEST_F(WrenlyAdsManagerTest, ANetworkNamedByItsClassNeedsNoMapping) {
    WrenlyAdsManager::Reset();  // no SetIdForAd
    // With the mappings gone, the network name in the document has to be the adapter's full class
    // name, namespaces included.
    StartWith(Document({{"5", "2", "wrenly.Ads.Networks.Mediation.AdsNetworkMediation", "video", "1"}}, {}));
    // One frame for the SDK to start and one for its ads to load.
    Step(2);
    EXPECT_TRUE(WrenlyAdsManager::HasRewardedVideo());
    EXPECT_TRUE(Rewarded());
    Step(1);
    EXPECT_EQ(completed_, 1);
    EXPECT_EQ(mediation_->CountOf("ShowRewardedAd"), 1u);
}

TEST_F(WrenlyAdsManagerTest, BannersComeFromTheMediationAdapterAndAreMadeAnewAfterHiding) {
    EXPECT_FALSE(WrenlyAdsManager::ShowBanner()) << "nothing before the ads manager starts";
    StartWithoutConfiguration();
    EXPECT_TRUE(WrenlyAdsManager::ShowBanner());
    WrenlyAdsManager::HideBanner();
    EXPECT_TRUE(WrenlyAdsManager::ShowBanner());
    std::vector<std::string> banner;
    // Loads and start-up calls stand in the same list, so only the banner calls are kept, in their
    // order.
    for (const std::string& call : mediation_->CallTexts())
        if (call.find("Banner") != std::string::npos) banner.push_back(call);
    // Three calls for the first show, two for hiding it and three for the second show. Hiding also
    // destroys the banner, which is why the second show has to create it again.
    ASSERT_EQ(banner.size(), 8u);
    // A search that may only match at position 0 is a prefix test; the rest of the recorded call
    // is left open.
    EXPECT_EQ(banner[0].rfind("CreateBanner(\"_banner_unit_\", \"BottomCenter\")", 0), 0u);
    EXPECT_EQ(banner[1], "SetBannerBackgroundColor(\"_banner_unit_\", (0, 0, 0, 1))");
    EXPECT_EQ(banner[3], "HideBanner(\"_banner_unit_\")");
    EXPECT_EQ(banner[4], "DestroyBanner(\"_banner_unit_\")");
    EXPECT_EQ(banner[5].rfind("CreateBanner", 0), 0u);
    EXPECT_TRUE(mediation_->IsBannerVisible("_banner_unit_"));
}

// The engine network's adapter on its own.
class EngineAdapter : public WrenlyAdsManagerTest {
protected:
    void SetUp() override {
        WrenlyAdsManagerTest::SetUp();
        // Made directly and not through the ads manager, so no pacing and no second adapter take
        // part in these tests.
        adapter_ = std::make_unique<AdsNetworkEngine>();
        adapter_->Initialize();
        Step(2);  // initialised, then loaded
    }
    // Belongs to the derived fixture, so it is destroyed before the recorders held by the base.
    std::unique_ptr<AdsNetworkEngine> adapter_;
};

TEST_F(EngineAdapter, ShowsCompleteSkippedVideosAndRefuseWhileAnotherShows) {
    ASSERT_TRUE(adapter_->HasRewardedVideo());
    // Set before the show, because it applies to the next show of this placement.
    engineAds_->Placements().SetNextShowOutcome("Rewarded_Android", AdShowOutcome::Skipped);
    EXPECT_TRUE(adapter_->ShowRewardedVideo([this] { ++completed_; }, [this] { ++failed_; }));
    // The ad on screen is used up, so it no longer counts as available.
    EXPECT_FALSE(adapter_->HasRewardedVideo());
    engine::LogCapture log;
    // The interstitial is loaded, but the adapter shows one ad at a time across both kinds. The
    // refusal returns false and calls neither callback, as the counts below confirm.
    EXPECT_FALSE(adapter_->ShowInterstitial([this] { ++completed_; }, [this] { ++failed_; }));
    EXPECT_TRUE(log.Contains("Already showing ad, skipping"));
    Step(1);
    EXPECT_EQ(completed_, 1) << "a skipped video counts as watched";
    EXPECT_EQ(failed_, 0);
    // The reload needs one more frame after the show has ended.
    Step(1);
    EXPECT_TRUE(adapter_->HasRewardedVideo()) << "loaded again after the show";
}

TEST_F(EngineAdapter, ALoadFailureLeavesThePlacementNotReadyUntilTheNextRequest) {
    // The next load is the one the adapter starts by itself after the show, so this has to be set
    // before showing.
    engineAds_->Placements().FailNextLoad("Interstitial_Android", 7);
    // Null callbacks are allowed; the show still runs and reloads.
    ASSERT_TRUE(adapter_->ShowInterstitial(nullptr, nullptr));
    Step(2);  // shown, reload fails
    engine::LogCapture log;
    // Besides refusing, this request starts a new load, which is how the placement recovers from
    // the failed one.
    EXPECT_FALSE(adapter_->ShowInterstitial([this] { ++completed_; }, [this] { ++failed_; }));
    EXPECT_TRUE(log.Contains("Interstitial is not loaded"));
    EXPECT_EQ(engineAds_->CountOf("Load"), 4u) << "two at start, the failed reload, the new request's";
    EXPECT_EQ(completed_ + failed_, 0) << "a refused show calls nothing";
    engineAds_->Placements().SetNextShowOutcome("Rewarded_Android", AdShowOutcome::DisplayFailed);
    // Returns true because the show was started. The display failure is known only a frame later
    // and arrives through onFailed.
    EXPECT_TRUE(adapter_->ShowRewardedVideo([this] { ++completed_; }, [this] { ++failed_; }));
    Step(1);
    EXPECT_EQ(failed_, 1);
}

TEST(EngineAdapterSetUp, AnEmptyGameIdNeverStartsTheSdk) {
    auto sdk = std::make_shared<RecordingEngineAdNetwork>();
    PlatformServices::Scoped<IEngineAdNetwork> scope(sdk);
    // Empties the game id, which is static and may still hold "1234" from a test before this one.
    AdsNetworkEngine::Reset();
    engine::LogCapture log;
    AdsNetworkEngine adapter;
    adapter.Initialize();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the game id is empty"));
    EXPECT_EQ(sdk->CallTexts().size(), 0u);
    EXPECT_FALSE(adapter.ShowInterstitial(nullptr, nullptr));
    EXPECT_EQ(sdk->CountOf("Load"), 1u);
}

// The mediation adapter, with its events called directly where the order matters.
class MediationAdapter : public WrenlyAdsManagerTest {
protected:
    void SetUp() override {
        WrenlyAdsManagerTest::SetUp();
        adapter_ = std::make_unique<AdsNetworkMediation>();
        adapter_->Initialize();
        Step(2);
    }
    std::unique_ptr<AdsNetworkMediation> adapter_;
};

TEST_F(MediationAdapter, ARewardedAdClosedEarlyFailsAndALateRewardStillCompletes) {
    ASSERT_TRUE(adapter_->ShowRewardedVideo([this] { ++completed_; }, [this] { ++failed_; }));
    // No Step runs in this test, so the recorder's own events cannot mix in. Closing before any
    // reward has arrived counts as a failure.
    adapter_->OnRewardedAdHidden("_rewarded_unit_");
    EXPECT_EQ(failed_, 1);
    // The completion callback outlives the early close, because the reward may be reported after
    // the ad is hidden. Receiving it clears what is left.
    adapter_->OnRewardedAdReceivedReward("_rewarded_unit_", {"coins", 5});
    EXPECT_EQ(completed_, 1);
    adapter_->OnRewardedAdHidden("_rewarded_unit_");
    EXPECT_EQ(failed_, 1) << "nothing pending any more";
}

TEST_F(MediationAdapter, ANewerShowReplacesThePendingCallbacks) {
    int older = 0;
    ASSERT_TRUE(adapter_->ShowInterstitial([&older] { ++older; }, [&older] { ++older; }));
    // The first show used up the loaded ad; this makes one ready again so that the second show can
    // start while the first one's callbacks are still pending.
    mediation_->Interstitials().SetReady("_interstitial_unit_", true);
    ASSERT_TRUE(adapter_->ShowInterstitial([this] { ++completed_; }, [this] { ++failed_; }));
    // Time enough for the events of both shows to arrive. The first of them uses up the newer
    // callbacks, so completed_ is 1 and not 2.
    Step(2);
    EXPECT_EQ(older, 0);
    EXPECT_EQ(completed_, 1);
}

TEST_F(MediationAdapter, FailuresReloadAndReportTheirCode) {
    engine::LogCapture log;
    adapter_->OnRewardedAdLoadFailed("_rewarded_unit_", -5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't load rewarded ad. Error Code: -5"));
    ASSERT_TRUE(adapter_->ShowRewardedVideo([this] { ++completed_; }, [this] { ++failed_; }));
    adapter_->OnRewardedAdDisplayFailed("_rewarded_unit_", -23);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't display a rewarded ad. Error Code: -23"));
    EXPECT_EQ(failed_, 1);
    // One load at the start, one after the failed load and one after the failed display.
    EXPECT_EQ(mediation_->CountOf("LoadRewardedAd"), 3u);
}

TEST(MediationAdapterSetUp, EventsBeforeTheSdkStartedAreIgnored) {
    auto sdk = std::make_shared<RecordingAdMediation>();
    PlatformServices::Scoped<IAdMediation> scope(sdk);
    // No frame runs here, so the SDK's answer stays out until the test gives it by hand.
    AdsNetworkMediation adapter;
    adapter.Initialize();
    adapter.OnInterstitialLoadFailed("_interstitial_unit_", 1);
    EXPECT_EQ(sdk->CountOf("LoadInterstitial"), 0u);
    adapter.OnSdkInitialized();
    adapter.OnInterstitialLoadFailed("_interstitial_unit_", 1);
    // OnSdkInitialized loads the first one itself, and the failure after it asks for the second.
    // The earlier failure added nothing.
    EXPECT_EQ(sdk->CountOf("LoadInterstitial"), 2u);
}

}  // namespace
}  // namespace servicestest
