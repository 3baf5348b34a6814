/*
 * Checks how WrenlyInit turns the outside services settings file into calls on the ad adapters and
 * the library, and how OutsideServicesConfig refuses a faulty file. Init picks the settings path,
 * reads the file, hands the values for the platform to both adapters, registers them with
 * WrenlyAdsManager and starts Wrenly last. The tests follow this through the call journal, where
 * keys are masked, and through the adapters' own state, which holds the full values. That state is
 * static, so it's reset around each test and between the cases of a loop. The last test runs the
 * parser without an engine.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "DesignerFields.h"
#include "engine/core/Application.h"
#include "engine/core/Content.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/net/Http.h"
#include "engine/platform/CallRecorder.h"
#include "services/wrenly/AdsNetworkEngine.h"
#include "services/wrenly/AdsNetworkMediation.h"
#include "services/wrenly/OutsideServicesConfig.h"
#include "services/wrenly/Wrenly.h"
#include "services/wrenly/WrenlyAdsManager.h"
#include "services/wrenly/WrenlyInit.h"
#include "services/wrenly/WrenlySettings.h"

namespace {

using engine::RuntimePlatform;
using enginetest::EngineFixture;
using Game::Wrenly::OutsideServicesConfig;
using Game::Wrenly::WrenlyInit;
using wrenly::Wrenly;
using wrenly::WrenlyAdsManager;
using wrenly::Ads::AdsUnits;
using wrenly::Ads::Networks::AdsNetworkEngine;
using wrenly::Ads::Networks::Mediation::AdsNetworkMediation;
using Json = nlohmann::json;

// The constants below repeat values from this file, so changing one there means changing it here
// as well.
const std::string kShippedFile = WOODHEW_CONTENT_DIR "/Config/OutsideServices.json";
const std::string kSdkKey = "Qm4Lz8Tp2Vw6Xc0Bn5Hj9Kd3Fs7Gr1Ya_Ue4Io8Pl2Mk6Nj0Bh5Vg9Cf3Dx7Sz1Aq-Wr4Et8Yu2Ti6Op0Lk5Jh";
const std::string kAndroidAppKey = "0cf12e13c526b4a7186eedcfa87eb2fa";
const std::string kIPhoneAppKey = "6bd5b0d16245281b1e7c5970af0dd51e";
const std::string kTestConfigUrl = "http://config.brightloom.invalid/testconfig.id_87.json";
const std::string kAttributionKey = "TQ7XN2PEHB5YSJ9LUDZ4AFO8GKC3MVW6";

class WrenlyInitTest : public EngineFixture {
protected:
    // The platform is set back to the host's, so an Init without an argument doesn't depend on
    // what an earlier test chose. The fake client has to be in place before a test calls Init,
    // since that begins a download.
    void SetUp() override {
        EngineFixture::SetUp();
        ResetLibrary();
        engine::Application::SetPlatform(engine::Application::HostPlatform());
        // The library starts its download: keep it off the network.
        engine::net::Http::SetClient(std::make_shared<engine::net::FakeHttpClient>());
    }
    // The fake client is removed after the library's reset, so a started library isn't left
    // without it.
    void TearDown() override {
        engine::Application::SetPlatform(engine::Application::HostPlatform());
        ResetLibrary();
        engine::net::Http::SetClient(nullptr);
        EngineFixture::TearDown();
    }
    // Static state of four classes and the journal they record into. Tests that call Init
    // repeatedly need this in between: a second Initialize is refused, a network name keeps its
    // first adapter, and old calls would stay in the journal.
    static void ResetLibrary() {
        Wrenly::Reset();
        WrenlyAdsManager::Reset();
        AdsNetworkEngine::Reset();
        AdsNetworkMediation::Reset();
        engine::platform::CallRecorder::ClearJournal();
    }

    // Passing nullopt leaves _settingsFile as the component sets it itself; otherwise the field is
    // filled through JSON, the way designer fields are. The component belongs to its game object
    // in the scene, so the reference is valid as long as that object lives.
    WrenlyInit& MakeInit(const std::optional<std::string>& settingsFile = kShippedFile) {
        auto& init = engine::GameObject::Create("WrenlyInit", scene_).AddComponent<WrenlyInit>();
        if (settingsFile) servicestest::SetFields(init, Json{{"_settingsFile", *settingsFile}}.dump());
        return init;
    }
    // Binary mode keeps line breaks as they're written, which matters where a test expects a
    // parser error at an exact line and column. The stream is a temporary, so the file is closed
    // before the path is returned.
    std::string WriteFile(const std::string& name, const std::string& text) const {
        std::string path = (dataDir_ / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Copied into a plain vector, so a test can compare the whole journal, order included, with a
    // literal list.
    static std::vector<std::string> Journal() {
        auto& j = engine::platform::CallRecorder::Journal();
        return {j.begin(), j.end()};
    }
    // Looks through entries of all levels, which suits checks that a key appears nowhere in the
    // log.
    static bool LogHolds(const engine::LogCapture& log, const std::string& text) {
        for (auto& e : log.Entries())
            if (e.message.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(WrenlyInitTest, DesktopSetsBothAdaptersThenStartsTheLibraryOnTheTestDocument) {
    std::string error;
    // With no settings file given to MakeInit, the path has to be resolved in the content folder,
    // so the content must be set up first.
    ASSERT_TRUE(engine::Content::Initialize(WOODHEW_CONTENT_DIR, error)) << error;
    WrenlyInit& init = MakeInit(std::nullopt);  // the settings file of the content folder
    engine::LogCapture log;
    init.Init();

    // Comparing the complete list fixes the order: an adapter gets its key or game id and its ad
    // units before it's registered, and Initialize comes after both, so the library finds them
    // ready. The desktop start passes a test address, shown in full, with debug mode on.
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "AdsNetworkMediation.OverrideSdkKey(\"****k5Jh\")",
                             "AdsNetworkMediation.SetIdForAdUnit(\"Interstitial\", \"5d8f1a2e7c4b9163\")",
                             "AdsNetworkMediation.SetIdForAdUnit(\"Rewarded\", \"7a9d4c1e0b6f2538\")",
                             "AdsNetworkMediation.SetIdForAdUnit(\"Banner\", \"9f1c5e7a3b2d0684\")",
                             "WrenlyAdsManager.SetIdForAd(\"mediation_sdk\", \"wrenly.Ads.Networks.Mediation.AdsNetworkMediation\")",
                             "AdsNetworkEngine.SetGameId(\"5816093\")",
                             "AdsNetworkEngine.SetAdUnitId(\"Interstitial\", \"Interstitial_Android\")",
                             "AdsNetworkEngine.SetAdUnitId(\"Rewarded\", \"Rewarded_Android\")",
                             "AdsNetworkEngine.SetAdUnitId(\"Banner\", \"Banner_Android\")",
                             "WrenlyAdsManager.SetIdForAd(\"engine_ads\", \"wrenly.Ads.Networks.AdsNetworkEngine\")",
                             "Wrenly.Initialize(\"" + kTestConfigUrl + "\", true)",
                         }));
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_EQ(log.Entries().front().level, engine::LogLevel::Info);
    EXPECT_EQ(log.Entries().front().message, "Init Wrenly");
    // Takes in keys of the other platforms and of the attribution service too, so a log line that
    // dumped the whole settings file would also fail here.
    for (const std::string& secret : {kSdkKey, kAndroidAppKey, kIPhoneAppKey, kAttributionKey})
        EXPECT_FALSE(LogHolds(log, secret)) << "a key was logged";

    // Masking touches the record alone: the journal shows the last four characters, while the
    // adapter holds the full key.
    EXPECT_EQ(AdsNetworkMediation::SdkKey(), kSdkKey);
    auto& idMap = WrenlyAdsManager::IdMap();
    ASSERT_EQ(idMap.size(), 2u);
    EXPECT_EQ(idMap.at("mediation_sdk"), std::type_index(typeid(AdsNetworkMediation)));
    EXPECT_EQ(idMap.at("engine_ads"), std::type_index(typeid(AdsNetworkEngine)));
    EXPECT_TRUE(Wrenly::DebugMode());
}

TEST_F(WrenlyInitTest, EachPlatformGetsItsGroupsValues) {
    // One platform and what Init must make of it. Both id lists follow the order of the units
    // array further down, as they're compared by index.
    struct Case {
        RuntimePlatform platform;
        std::vector<std::string> mediationUnits;  // interstitial, rewarded, banner
        std::string gameId;
        std::vector<std::string> placements;
        // The full value, checked against the parsed file, because the journal shows a phone's key
        // masked.
        std::string appKey;
        std::string recordedKey;  // as the journal (and so the log) shows it
        bool debugMode;
    };
    const std::vector<std::string> otherUnits = {"5d8f1a2e7c4b9163", "7a9d4c1e0b6f2538", "9f1c5e7a3b2d0684"};
    const std::vector<std::string> otherPlacements = {"Interstitial_Android", "Rewarded_Android", "Banner_Android"};
    // The iPhone has its own ad ids, while Android and the desktop platforms share theirs. What
    // sets the desktops apart is the start: phones pass an app key with debug mode off, desktops
    // the test address with it on.
    const Case cases[] = {
        {RuntimePlatform::IPhonePlayer,
         {"b7c2e9f04d1a6385", "c0f3a7d92e5b1846", "2e6b8f3d5a0e4917"},
         "5816094",
         {"Interstitial_iOS", "Rewarded_iOS", "Banner_iOS"},
         kIPhoneAppKey,
         "****b642",
         false},
        {RuntimePlatform::Android, otherUnits, "5816093", otherPlacements, kAndroidAppKey, "****a7e1", false},
        {RuntimePlatform::WindowsPlayer, otherUnits, "5816093", otherPlacements, kTestConfigUrl, kTestConfigUrl, true},
        {RuntimePlatform::OSXPlayer, otherUnits, "5816093", otherPlacements, kTestConfigUrl, kTestConfigUrl, true},
    };
    // A second, independent reading of the same file, used to check the unmasked app key for each
    // platform.
    OutsideServicesConfig config;
    std::vector<std::string> problems;
    ASSERT_TRUE(config.Load(kShippedFile, problems)) << ::testing::PrintToString(problems);
    const AdsUnits units[] = {AdsUnits::Interstitial, AdsUnits::Rewarded, AdsUnits::Banner};
    // One component serves all the cases, which works because Init reads the platform from its
    // argument.
    WrenlyInit& init = MakeInit();
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::Application::PlatformName(c.platform));
        // Without this, the second case would find Wrenly already initialized and the network
        // names taken, and its calls would be added to those of the first.
        ResetLibrary();
        init.Init(c.platform);
        EXPECT_EQ(AdsNetworkMediation::SdkKey(), kSdkKey);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(AdsNetworkMediation::AdUnitId(units[i]), c.mediationUnits[i]);
            EXPECT_EQ(AdsNetworkEngine::AdUnitId(units[i]), c.placements[i]);
        }
        EXPECT_EQ(AdsNetworkEngine::GameId(), c.gameId);
        EXPECT_EQ(config.For(c.platform).wrenlyAppKey, c.appKey);
        // A list with exactly one entry, so a second or a missing Initialize fails as well as a
        // wrong argument.
        EXPECT_EQ(Wrenly::Calls().CallTexts(),
                  std::vector<std::string>{"Initialize(\"" + c.recordedKey + "\", " + (c.debugMode ? "true" : "false") + ")"});
        EXPECT_EQ(Wrenly::DebugMode(), c.debugMode);
        EXPECT_EQ(WrenlyAdsManager::IdMap().size(), 2u);
    }
}

TEST_F(WrenlyInitTest, AnUnusableSettingsFileIsNamedAndStartsNothing) {
    struct Case {
        const char* name;
        // Kept apart from an empty text: nullopt writes no file at all, which is the "missing"
        // case.
        std::optional<std::string> text;  // none: no file
        std::string expected;             // in an error line, after the file's path
    };
    const Case cases[] = {
        {"missing", std::nullopt, ": no such file"},
        // A line break inside a text: the parser's message would quote the key read so far.
        {"broken", "{\"mediation\": {\"sdkKey\": {\"Default\": \"SECRETKEY\nREST\"}}}", ": line 2, column 0: "},
        {"incomplete", "{\"mediation\": {}}", ": /mediation/sdkKey: missing"},
        {"list", "[]", ": /: expected an object of services, found a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetLibrary();
        std::string path = (dataDir_ / (std::string(c.name) + ".json")).string();
        if (c.text) WriteFile(std::string(c.name) + ".json", *c.text);
        WrenlyInit& init = MakeInit(path);
        engine::LogCapture log;
        init.Init(RuntimePlatform::IPhonePlayer);
        // This line is logged before the file is judged, so its presence doesn't mean that the
        // services started.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Init Wrenly"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, path + c.expected));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "The outside ad and configuration services are not started: " + path + " is unusable"));
        EXPECT_FALSE(LogHolds(log, "SECRETKEY"));
        // The text after << is evaluated only if the check fails, so front() isn't called on the
        // empty list. Together with the two checks below, this shows that the file is judged as a
        // whole before any value is handed on.
        EXPECT_TRUE(Journal().empty()) << Journal().front();
        EXPECT_TRUE(WrenlyAdsManager::IdMap().empty());
        EXPECT_EQ(AdsNetworkMediation::SdkKey(), "");
    }
}

TEST_F(WrenlyInitTest, TheEndpointsComeFromTheSettingsFileThatTheCommandLineNames) {
    auto shipped = engine::Files::ReadAll(kShippedFile);
    ASSERT_TRUE(shipped);
    // The shipped file is edited rather than written anew, so its other settings stay valid and
    // just the three endpoints differ.
    Json doc = Json::parse(*shipped);
    doc["wrenly"]["contentHost"]["Default"] = "127.0.0.1:9";
    doc["wrenly"]["configurationHost"]["Default"] = "127.0.0.1:10";
    doc["wrenly"]["privacyPolicyUrl"]["Default"] = "http://127.0.0.1:11/privacy";
    std::string path = WriteFile("local-services.json", doc.dump());
    // The override is static and wins over the component's own field. It has to stay set until
    // Init has read the file, and is cleared right after so that later components, such as the one
    // at the end of this test, use their field again.
    OutsideServicesConfig::SetOverridePath(path);
    WrenlyInit& init = MakeInit();  // its own field names the shipped file: the option wins
    EXPECT_EQ(init.SettingsPath(), path);
    init.Init(RuntimePlatform::LinuxPlayer);
    OutsideServicesConfig::SetOverridePath("");
    // The settings hold a host without a scheme. The test document and debug-mode files get http
    // and the configuration host; ProductionServerPath puts https before the content host. The
    // privacy address is taken over whole.
    EXPECT_EQ(Wrenly::Calls().CallTexts(),
              std::vector<std::string>{"Initialize(\"http://127.0.0.1:10/testconfig.id_87.json\", true)"});
    EXPECT_EQ(Wrenly::GetUrlFromFilePath("a.png"), "http://127.0.0.1:10/a.png");
    EXPECT_EQ(wrenly::WrenlySettings::ProductionServerPath("a.png"), "https://127.0.0.1:9/a.png");
    EXPECT_EQ(wrenly::WrenlySettings::Hosts().PrivacyPolicyURL, "http://127.0.0.1:11/privacy");
    EXPECT_EQ(MakeInit().SettingsPath(), kShippedFile);
}

TEST_F(WrenlyInitTest, ANetworkNameKeepsItsFirstAdapter) {
    MakeInit().Init(RuntimePlatform::Android);
    engine::LogCapture log;
    // A repeated name is refused with an error instead of replacing the type, so the order of
    // registration decides.
    WrenlyAdsManager::SetIdForAd<AdsNetworkEngine>("mediation_sdk");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "<color=white>wrenly</color>: mediation_sdk is already set!"));
    EXPECT_EQ(WrenlyAdsManager::IdMap().at("mediation_sdk"), std::type_index(typeid(AdsNetworkMediation)));
}

// The reader on its own: each fault of the shipped file's shape, named by file and JSON path, and
// never with a value.
TEST(OutsideServicesConfigTest, EveryFaultIsPlacedWithoutQuotingAValue) {
    auto shipped = engine::Files::ReadAll(kShippedFile);
    ASSERT_TRUE(shipped);
    const Json base = Json::parse(*shipped);
    // Each call edits a fresh copy of base, so a case holds its own fault and none from the cases
    // before it.
    auto edited = [&base](std::function<void(Json&)> edit) {
        Json doc = base;
        edit(doc);
        return doc.dump();
    };
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // The rules behind the cases: unknown services, settings and groups are refused rather than
    // skipped, so a misspelling can't go unnoticed; values must be texts that aren't empty, so an
    // id written as a number fails; and the groups required depend on the setting. The app key
    // needs its phone groups and allows no Default, while a host needs one. "twice" is written by
    // hand, because a Json object can't hold the same key two times.
    const Case cases[] = {
        {"service missing", edited([](Json& d) { d.erase("attribution"); }), "/attribution: missing"},
        {"unknown service", edited([](Json& d) { d["ads"] = Json::object(); }), "/ads: unknown service"},
        {"misspelt setting", edited([](Json& d) { d["mediation"]["sdkKy"] = d["mediation"]["sdkKey"]; }),
         "/mediation/sdkKy: unknown setting"},
        {"setting missing", edited([](Json& d) { d["mediation"].erase("sdkKey"); }), "/mediation/sdkKey: missing"},
        {"misspelt group", edited([](Json& d) { d["engineAds"]["gameId"]["iphone"] = "1"; }),
         "/engineAds/gameId/iphone: unknown platform group; expected \"iPhone\", \"Android\" or \"Default\""},
        {"number", edited([](Json& d) { d["engineAds"]["gameId"]["Default"] = 5816093; }),
         "/engineAds/gameId/Default: expected a text that is not empty, found a number"},
        {"empty", edited([](Json& d) { d["mediation"]["bannerAdUnitId"]["iPhone"] = ""; }),
         "/mediation/bannerAdUnitId/iPhone: expected a text that is not empty, found an empty text"},
        {"phone key missing", edited([](Json& d) { d["wrenly"]["appKey"].erase("Android"); }),
         "/wrenly/appKey: no \"Android\" value"},
        {"iPhone id missing", edited([](Json& d) { d["mediation"]["rewardedAdUnitId"].erase("iPhone"); }),
         "/mediation/rewardedAdUnitId: no \"iPhone\" value"},
        {"plain text setting", edited([](Json& d) { d["mediation"]["sdkKey"] = d["mediation"]["sdkKey"]["Default"]; }),
         "/mediation/sdkKey: expected an object of values by platform group (\"iPhone\", \"Android\", \"Default\"), "
         "found a text"},
        {"service not an object", edited([](Json& d) { d["engineAds"] = 3; }),
         "/engineAds: expected an object of settings, found a number"},
        {"twice", "{\"wrenly\": {\"appKey\": {\"Default\": \"a\", \"Default\": \"b\"}}}", "duplicate key \"Default\""},
        {"desktop key", edited([](Json& d) { d["wrenly"]["appKey"]["Default"] = "x"; }),
         "/wrenly/appKey/Default: not a group of this setting"},
        {"host missing", edited([](Json& d) { d["wrenly"].erase("configurationHost"); }),
         "/wrenly/configurationHost: missing"},
        {"host without default", edited([](Json& d) { d["wrenly"]["contentHost"] = {{"Android", "h"}}; }),
         "/wrenly/contentHost: no \"Default\" value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutsideServicesConfig config;
        std::vector<std::string> problems;
        EXPECT_FALSE(config.Parse(c.text, "Services.json", problems));
        EXPECT_FALSE(config.Loaded());
        // For may be called on a configuration that failed to load; it gives empty values, not
        // those read before the fault was met.
        EXPECT_EQ(config.For(RuntimePlatform::Android).wrenlyAppKey, "") << "nothing is kept from a faulty file";
        bool found = false;
        // One edit can lead to more than one problem, so the expected text needs to appear in just
        // one of them, while the file name in front and the absence of values are checked on all.
        for (const std::string& p : problems) {
            EXPECT_EQ(p.rfind("Services.json: ", 0), 0u) << p;
            found = found || p.find(c.expected) != std::string::npos;
            // The game id is among these because the "number" case puts it in the file with the
            // wrong type, and the message has to name the type found without the value.
            for (const std::string& secret : {kSdkKey, kAndroidAppKey, std::string("5816093")})
                EXPECT_EQ(p.find(secret), std::string::npos) << p;
        }
        EXPECT_TRUE(found) << "expected \"" << c.expected << "\" among " << ::testing::PrintToString(problems);
    }
}

}  // namespace
