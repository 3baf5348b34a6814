// The library with the real HTTP client against a server on 127.0.0.1: pacing and network choice
// on the recording ad SDKs, cross-promotion with its content, and documents that must not harm.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "WrenlyFixture.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/RecordingAdMediation.h"
#include "engine/platform/RecordingEngineAdNetwork.h"
#include "engine/render/Texture.h"
#include "services/content_cache/ContentCacheFormat.h"
#include "services/cross_promo/CrossPromoData.h"
#include "services/wrenly/AdsManager.h"
#include "services/wrenly/ConfigurationBackup.h"
#include "services/wrenly/WrenlySettings.h"
#include "support/LocalHttpServer.h"

namespace servicestest {
namespace {

using engine::LogLevel;
using engine::platform::IAdMediation;
using engine::platform::IEngineAdNetwork;
using engine::platform::PlatformServices;
using engine::platform::RecordingAdMediation;
using engine::platform::RecordingEngineAdNetwork;
using woodhew_test::LocalHttpServer;
using wrenly::Wrenly;
using wrenly::WrenlyAdsManager;
using wrenly::Ads::Networks::AdsNetworkEngine;
using wrenly::Ads::Networks::Mediation::AdsNetworkMediation;

// The route the server answers and the URL the library is started with are both built from this
// path, so the two cannot drift apart.
constexpr const char* kDocumentPath = "/testconfig.id_87.json";

// Binary mode keeps line endings untouched, which the size and byte-for-byte comparisons below
// need. A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A test picks its document with Serve, runs the library with Start and reads outcome_. Restart
// stands for a second launch of the game: static state is reset and set up again, while server_
// and its request counts carry on.
class WrenlyLoopback : public WrenlyFixture {
protected:
    void SetUp() override {
        WrenlyFixture::SetUp();
        engine::net::Http::SetClient(nullptr);  // the real client
        // The recorders have to be registered before Start, since the ads start with the library
        // and the pacing test counts the calls that arrive here.
        engineAds_ = std::make_shared<RecordingEngineAdNetwork>();
        mediation_ = std::make_shared<RecordingAdMediation>();
        PlatformServices::Set<IEngineAdNetwork>(engineAds_);
        PlatformServices::Set<IAdMediation>(mediation_);
        SetUpAdapters();
        wrenly::WrenlySettings::Hosts().ConfigurationHost = server_.Host();
        Wrenly::OnInitializationCompleted += {this, [this](bool valid) { outcome_ = valid; }};
    }
    // Kept apart from SetUp because Restart resets both adapters and has to give them their ids
    // again before the next Start.
    static void SetUpAdapters() {
        AdsNetworkEngine::SetGameId("5816093");
        AdsNetworkMediation::OverrideSdkKey("a-key-for-the-loopback-tests");
        AdsNetworkMediation::SetIdForAdUnit(wrenly::Ads::AdsUnits::Interstitial, "5d8f1a2e7c4b9163");
        AdsNetworkMediation::SetIdForAdUnit(wrenly::Ads::AdsUnits::Rewarded, "7a9d4c1e0b6f2538");
        // These are the names NextAdNetworkForType hands out, so the expected sequences further
        // down are spelled with them.
        WrenlyAdsManager::SetIdForAd<AdsNetworkMediation>("mediation_sdk");
        WrenlyAdsManager::SetIdForAd<AdsNetworkEngine>("engine_ads");
    }
    void Serve(const std::string& fixture) { server_.Add(kDocumentPath, LocalHttpServer::Route::File(Fixture(fixture))); }
    // Starts the library on the server's document and waits for its outcome.
    void Start() {
        Wrenly::Initialize(server_.Url(kDocumentPath), true);
        // A fatal assertion here leaves Start but not the calling test, which is why tests check
        // outcome_ again before they build on it.
        ASSERT_TRUE(StepUntil([this] { return outcome_.has_value(); })) << "no answer from the loopback server";
    }
    // A new run on the same stored settings and cache.
    void Restart() {
        // Saving has to come before ResetForTests, so that counters, timestamps and the backup
        // written by the last run are there for the next one.
        ASSERT_TRUE(engine::Prefs::Save());
        wrenly::Wrenly::Reset();
        AdsNetworkEngine::Reset();
        AdsNetworkMediation::Reset();
        engine::Prefs::ResetForTests();
        // The two recorders are not registered again after this, unlike in SetUp. The tests that
        // restart therefore do not count calls on engineAds_ or mediation_.
        PlatformServices::ResetAll();
        SetUpAdapters();
        wrenly::WrenlySettings::Hosts().ConfigurationHost = server_.Host();
        // Without this the wait in Start would end at once on the answer of the previous run.
        outcome_.reset();
        Wrenly::OnInitializationCompleted += {this, [this](bool valid) { outcome_ = valid; }};
    }
    // The target is absolute game time, not a duration, and a time already reached steps no frame.
    // The 1e-6 keeps rounding in the summed frame times from costing one frame more.
    void StepToTime(double seconds) {
        while (engine::Time::TimeSinceStart() + 1e-6 < seconds) Step(1);
    }
    bool Interstitial(const std::string& location) {
        return WrenlyAdsManager::ShowInterstitial(nullptr, nullptr, location);
    }

    LocalHttpServer server_;
    std::shared_ptr<RecordingEngineAdNetwork> engineAds_;
    std::shared_ptr<RecordingAdMediation> mediation_;
    // Empty until the library reports, then true for a valid configuration and false for an
    // invalid one. Start waits for it to be filled, whichever value it gets.
    std::optional<bool> outcome_;
};

// Follows three locations along one timeline. "gameover" is refused at 1 s, granted at 2.5 s,
// refused at 32 s and granted at 33 s; "level" runs on a timer of its own; "menu" is refused each
// time it is asked. The shows also tell which network served them.
TEST_F(WrenlyLoopback, InterstitialsArePacedPerLocationAndFollowTheNetworkStack) {
    // The first-boot time is a game time since the run started (ctest runs each test on its own).
    if (engine::Time::TimeSinceStart() > 0.1) GTEST_SKIP() << "needs a process of its own: game time has run already";
    Serve("pacing.json");
    engine::LogCapture log;
    Start();
    ASSERT_EQ(outcome_, true);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "<color=white>wrenly</color>: Downloading from: " + server_.Url(kDocumentPath)));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "<color=white>wrenly</color>: successfully initialized"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "<color=white>wrenly</color>: WrenlyAdsManagers successfully initialized"));
    // Game time moves on while Start waits for the real download. Past 1 s, the first check below
    // would no longer fall inside the first-boot wait.
    ASSERT_LT(engine::Time::TimeSinceStart(), 1.0) << "the download took too many frames for the pacing checks";

    StepToTime(1.0);
    EXPECT_FALSE(Interstitial("gameover"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Interstitial gameover is not ready! 1s to display ad"));
    EXPECT_FALSE(Interstitial("menu"));
    EXPECT_FALSE(WrenlyAdsManager::HasInterstitial("menu"));
    // "menu" gets a dash where "gameover" got its remaining seconds: there is no time to wait for.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Interstitial menu is not ready! -"));

    StepToTime(2.5);
    EXPECT_TRUE(Interstitial("gameover"));
    EXPECT_EQ(engineAds_->CountOf("Show"), 1u) << "the lightest network first";
    Step(3);  // watched, and loaded again
    EXPECT_TRUE(Interstitial("level")) << "level keeps its own timer";
    EXPECT_EQ(engineAds_->CountOf("Show"), 2u);
    Step(3);
    // Less than 2.5 s after its show "level" is still held back, while the shows at 40 s and 46 s
    // below pass with 6 s between them.
    StepToTime(5.0);
    EXPECT_FALSE(Interstitial("level"));
    // The show came at 2.5 s, so a gap of 30 s ends at 32.5 s. The checks at 32 s and 33 s lie
    // half a second on either side of it.
    StepToTime(32.0);
    EXPECT_FALSE(Interstitial("gameover")) << "30 s after the show";

    // The engine network's next load fails: the show moves to the mediation network.
    StepToTime(33.0);
    // This has to be set before the show, because the load that should fail is the one following
    // it. The ad already loaded is not affected.
    engineAds_->Placements().FailNextLoad("Interstitial_Android", 7);
    EXPECT_TRUE(Interstitial("gameover"));
    // Taken after the show at 33 s, so that the comparisons at 40 s and 46 s count just what
    // happens from here on.
    size_t engineShows = engineAds_->CountOf("Show");
    Step(3);  // shown and the reload failed
    StepToTime(40.0);
    EXPECT_TRUE(Interstitial("level"));
    EXPECT_EQ(engineAds_->CountOf("Show"), engineShows);
    EXPECT_EQ(mediation_->CountOf("ShowInterstitial"), 1u) << "the mediation network took over";
    Step(3);
    StepToTime(46.0);
    EXPECT_TRUE(Interstitial("level"));
    EXPECT_EQ(engineAds_->CountOf("Show"), engineShows + 1) << "its success brought the engine network back";
    EXPECT_FALSE(Interstitial("menu"));
}

// Each document sets another way of choosing a network. The test asks for the next network as
// often as the expected list is long and compares the whole sequence.
TEST_F(WrenlyLoopback, ChoiceDocumentsOfferTheirSequences) {
    struct Case {
        const char* fixture;
        float draw;  // for the random document
        std::vector<std::string> expected;
    };
    // The in-a-row list is two full rounds of two and one. In the round robin the fourth offer is
    // the first again, which shows the wrap. The random document offers what the draw decides: 3.5
    // gives the mediation network, both times, and 0.5 the engine network.
    const Case cases[] = {
        {"choice-in-a-row.json", 0, {"engine_ads", "engine_ads", "mediation_sdk", "engine_ads", "engine_ads", "mediation_sdk"}},
        {"choice-round-robin.json",
         0,
         {"mediation_sdk", "wrenly.Ads.Networks.AdsNetworkEngine", "engine_ads", "mediation_sdk"}},
        {"choice-random.json", 3.5f, {"mediation_sdk", "mediation_sdk"}},
        {"choice-random.json", 0.5f, {"engine_ads"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        // Every case needs a fresh run, otherwise its sequence would start where the previous case
        // stopped.
        Restart();
        Serve(c.fixture);
        PinDraw(c.draw);
        Start();
        ASSERT_EQ(outcome_, true);
        // Asking moves the sequence on, so each answer is stored once and compared at the end.
        std::vector<std::string> offered;
        for (size_t i = 0; i < c.expected.size(); ++i)
            offered.push_back(Wrenly::NextAdNetworkForType("interstitial").NetworkName);
        EXPECT_EQ(offered, c.expected);
    }
}

// Four runs share the stored settings. The first downloads the still image and has 2 shows, the
// second reuses the cache and has 1, the third finds file timestamp 11 against the stored 10,
// downloads again and is back at 2, and the fourth gets an image it cannot decode.
TEST_F(WrenlyLoopback, APromotionComesWithItsStillImageAndItsCountersSurviveARestart) {
    Serve("promotion.json");
    server_.Add("/images/hewquest2.png", LocalHttpServer::Route::File(Fixture("still.png")));
    // The handlers are added for the first run, where the order matters: content has to be there
    // before the promotion is announced. Later runs wait on CrossPromoInitialized instead.
    std::vector<std::string> order;
    Wrenly::OnContentDownloaded += {this, [&order] { order.push_back("content"); }};
    Wrenly::OnCrossPromoReady += {this, [&order] { order.push_back("promotion"); }};
    Start();
    ASSERT_TRUE(StepUntil([&order] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"content", "promotion"}));
    // Comparing the whole map also fails on a request for any other path, not just on a repeated
    // one.
    EXPECT_EQ(server_.RequestCounts(), (std::map<std::string, int>{{kDocumentPath, 1}, {"/images/hewquest2.png", 1}}))
        << "videos are cached as settings only";
    ASSERT_TRUE(Wrenly::CrossPromoInitialized());
    auto promo = Wrenly::GetPromoData();
    ASSERT_NE(promo, nullptr);
    EXPECT_EQ(promo->PrefId(), "crosspromo_hewquest2") << "never the expired one nor the trailer";
    ASSERT_NE(promo->StaticFrame, nullptr);
    EXPECT_EQ(promo->StaticFrame->width(), 6);
    EXPECT_EQ(promo->StaticFrame->height(), 4);
    EXPECT_EQ(promo->ShowCounter(), 2);
    EXPECT_EQ(engine::Prefs::GetString("FileTimestamp_crosspromo_hewquest2"), "10");
    EXPECT_EQ(engine::Prefs::GetString("MetaTimestamp_crosspromo_hewquest2"), "20");
    wrenly::Content::ContentAsset cached;
    EXPECT_TRUE(Wrenly::GetAsset("crosspromostatic_hewquest2", cached));
    EXPECT_EQ(cached.Bytes->size(), ReadText(Fixture("still.png")).size());

    // The same document again: nothing is downloaded and the counter goes on.
    Restart();
    Start();
    ASSERT_TRUE(StepUntil([] { return Wrenly::CrossPromoInitialized(); }));
    // The server lives through every Restart, so this count is a total over the runs: still 1
    // here, and 2 after the newer file.
    EXPECT_EQ(server_.RequestCount("/images/hewquest2.png"), 1);
    EXPECT_EQ(Wrenly::GetPromoData()->ShowCounter(), 1);

    // A newer file restarts the counter at the limit.
    Restart();
    Serve("promotion-raised.json");
    Start();
    ASSERT_TRUE(StepUntil([] { return Wrenly::CrossPromoInitialized(); }));
    EXPECT_EQ(server_.RequestCount("/images/hewquest2.png"), 2);
    EXPECT_EQ(Wrenly::GetPromoData()->ShowCounter(), 2);
    EXPECT_EQ(engine::Prefs::GetString("FileTimestamp_crosspromo_hewquest2"), "11");

    // A still image that does not decode: the promotion comes without one, the asset is named.
    Restart();
    Serve("promotion-broken-still.json");
    server_.Add("/images/broken.png", LocalHttpServer::Route::File(Fixture("broken-still.png")));
    engine::LogCapture log;
    Start();
    ASSERT_TRUE(StepUntil([] { return Wrenly::CrossPromoInitialized(); }));
    auto without = Wrenly::GetPromoData();
    ASSERT_NE(without, nullptr);
    EXPECT_EQ(without->StaticFrame, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't extract a texture from asset crosspromostatic_hewquest2: "));
}

// The clock is set to 2^31 seconds plus one day. Wrapped to a signed 32-bit value that would be
// -2147397248, which is less than 100, and a promotion valid to 100 would look as if it still had
// time left.
TEST_F(WrenlyLoopback, ExpiredPromotionsStayExpiredAfter2038) {
    Serve("promotion.json");
    server_.Add("/images/hewquest2.png", LocalHttpServer::Route::File(Fixture("still.png")));
    // Past the 32-bit wrap: "validto" 100 must still be in the past.
    wrenly::Utils::TimeUtils::SetNowOverride(2147483648.0 + 86400);
    // Plays a previous run that used up this promotion. The timestamps equal those the document
    // gives, 10 and 20, so the counter stays at 0 instead of being restarted.
    engine::Prefs::SetInt("ShowCounter_crosspromo_hewquest2", 0);
    engine::Prefs::SetString("FileTimestamp_crosspromo_hewquest2", "10");
    engine::Prefs::SetString("MetaTimestamp_crosspromo_hewquest2", "20");
    Start();
    // A check that nothing appears needs a point in time: the image request shows that the content
    // stage was reached, and two more frames leave room for a promotion to turn up.
    ASSERT_TRUE(StepUntil([this] { return server_.RequestCount("/images/hewquest2.png") == 1; }));
    Step(2);
    EXPECT_FALSE(Wrenly::CrossPromoInitialized()) << "the only video with shows left has expired";
}

// Two kinds of failure are told apart. A document that arrives but cannot be used ends in an
// invalid outcome without touching the backup; a download that fails, by size, status or closed
// port, falls back to the backup and ends valid.
TEST_F(WrenlyLoopback, BadDocumentsAreNamedAndLeaveTheBackupAsItWas) {
    const std::string good = ReadText(Fixture("choice-random.json"));
    struct Case {
        const char* name;
        std::function<void(LocalHttpServer&)> serve;
        std::string error;  // expected in an error line
        bool backupUsed;
    };
    const std::string url = server_.Url(kDocumentPath);
    const Case cases[] = {
        {"not JSON", [this](LocalHttpServer&) { Serve("broken-not-json.json"); },
         "the configuration from " + url + ": line 1, column 1: ", false},
        {"config_ts", [this](LocalHttpServer&) { Serve("broken-config-ts.json"); },
         "timestamps parser error: \"config_ts\": \"abc\" is not a whole number in the configuration from " + url, false},
        {"weight", [this](LocalHttpServer&) { Serve("broken-weight.json"); },
         "ads network parser error: networks entry 0, \"weight\": \"x\"", false},
        {"networks", [this](LocalHttpServer&) { Serve("broken-networks.json"); },
         "the configuration from " + url + ": /networks: must be a list", false},
        {"oversized", [](LocalHttpServer& s) {
             // 17u << 20 is 17825792 bytes of padding. The JSON itself is well formed, so the size
             // is the reason for the refusal.
             s.Add(kDocumentPath, {200, "{\"pad\": \"" + std::string(17u << 20, 'x') + "\"}"});
         }, "error occurred while downloading: response larger than", true},
        {"HTTP 500", [](LocalHttpServer& s) { s.Add(kDocumentPath, {500, "oops"}); }, "(" + url + ")", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Written after Restart and anew for each case, so that no case depends on what the one
        // before left behind.
        engine::Prefs::SetString("_wrenly_config_backup", good);
        c.serve(server_);
        // A capture per case keeps an error line of one case from satisfying the next.
        engine::LogCapture log;
        Start();
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << log.Entries().back().message;
        EXPECT_EQ(log.Contains(LogLevel::Info, "trying to reach a backup"), c.backupUsed);
        EXPECT_EQ(outcome_, c.backupUsed) << "only the backup gives a configuration";
        EXPECT_EQ(engine::Prefs::GetString("_wrenly_config_backup"), good) << "kept byte for byte";
        EXPECT_TRUE(engine::platform::CallRecorder::Journal().size() > 0);
        EXPECT_TRUE(wrenly::Ads::AdsManager::Initialized()) << "the ads start on every outcome";
    }
    // A closed port: the backup stands in.
    Restart();
    engine::Prefs::SetString("_wrenly_config_backup", good);
    // Starting a server and stopping it again yields a port where nothing listens any more. Start
    // cannot be used here, as it is tied to the address of server_.
    LocalHttpServer closed;
    std::string deadUrl = closed.Url(kDocumentPath);
    closed.Stop();
    engine::LogCapture log;
    Wrenly::Initialize(deadUrl, true);
    ASSERT_TRUE(StepUntil([this] { return outcome_.has_value(); }));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "error occurred while downloading: "));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Couldn't download config file, trying to reach a backup"));
    EXPECT_EQ(outcome_, true);
    EXPECT_EQ(engine::Prefs::GetString("_wrenly_config_backup"), good);
}

}  // namespace
}  // namespace servicestest
