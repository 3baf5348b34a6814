/*
 * Runs the start of the Wrenly library against a fake HTTP client and checks what a good, failed,
 * broken or oversized configuration leaves behind. A test first sets the client's answer or a
 * stored backup, then calls Initialize, which returns before the download is over; stepping frames
 * lets the answer arrive and raises the completion event that the fixture records. The test then
 * reads the library's state, the stored backup and the log. A failed transfer leads to the backup,
 * while a document that arrives but can't be used doesn't. Later tests cover metadata, shared
 * objects, file addresses, log switches and the consent dialog.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/net/Browser.h"
#include "engine/net/Http.h"
#include "engine/net/RecordingUrlOpener.h"
#include "engine/platform/INativeDialogs.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/RecordingNativeDialogs.h"
#include "services/native_dialogs/Messages.h"
#include "services/native_dialogs/NativeMessagesEvents.h"
#include "services/wrenly/ConfigurationBackup.h"
#include "services/wrenly/Wrenly.h"
#include "services/wrenly/WrenlyCoroutineRunner.h"
#include "services/wrenly/WrenlyDataDownloader.h"

namespace {

using engine::LogLevel;
using wrenly::Wrenly;
using wrenly::Behaviours::WrenlyDataDownloader;
using wrenly::Config::ConfigurationBackup;

const std::string kUrl = "http://config.brightloom.invalid/test.json";
const std::string kAppKey = "5f7d5b95b435c07cfe66";
const std::string kShippedUrl = "https://cdn.brightloom.invalid/" + kAppKey + "/config.json";
const std::string kBackupKey = "_wrenly_config_backup";

// The JSON is joined from raw text without escaping, so meta must already be a comma-separated run
// of objects; an empty meta gives an empty list. configTs goes in as quoted text, which lets a
// caller pass something that isn't a number and still get valid JSON.
std::string Document(const std::string& appId, const std::string& meta, const std::string& configTs = "1") {
    return R"({"app_id": ")" + appId + R"(", "config_ts": ")" + configTs +
           R"(", "adn_ts": "2", "cdn_ts": "3", "meta_ts": "4", "networks": [], "meta": [)" + meta + "]}";
}

class WrenlyDownloadTest : public enginetest::EngineFixture {
protected:
    // The base fixture goes first because the engine it prepares is what net::Install works on.
    // Settings and library state are cleared before the handler is added, so completions_ records
    // the outcome of this test's start alone.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Prefs::ResetForTests();
        Wrenly::Reset();
        engine::net::Install(engine::Engine::Get());
        http_ = std::make_shared<engine::net::FakeHttpClient>();
        engine::net::Http::SetClient(http_);
        Wrenly::OnInitializationCompleted += {this, [this](bool valid) { completions_.push_back(valid); }};
    }
    void TearDown() override {
        // The library is reset while the fake client is still in place, and the engine goes down
        // last.
        Wrenly::Reset();
        engine::net::Http::SetClient(nullptr);
        engine::Prefs::ResetForTests();
        EngineFixture::TearDown();
    }

    // Starts the library in debug mode on kUrl and lets the download finish.
    void InitializeWith(const std::string& appKeyOrUrl, bool debugMode = true) {
        // completions_ isn't cleared between calls, so the check for exactly one completion allows
        // a single successful start per test. A failed ASSERT leaves just this helper; the calling
        // test goes on with its next statement.
        Wrenly::Initialize(appKeyOrUrl, debugMode);
        Step(3);
        ASSERT_EQ(completions_.size(), 1u);
    }
    void Serve(const std::string& body) { http_->SetResponse(kUrl, 200, body); }

    // Shared with Http, so a test can still change answers and read the recorded requests after
    // the client is installed.
    std::shared_ptr<engine::net::FakeHttpClient> http_;
    // One entry per completion event: the size tells how often it fired, the value whether a
    // usable configuration was found.
    std::vector<bool> completions_;
};

TEST_F(WrenlyDownloadTest, AGoodDocumentInitializesAndBecomesTheBackup) {
    const std::string doc = Document("app-1", R"({"key": "show_type", "value": "2"})");
    Serve(doc);
    engine::LogCapture log;
    // False here means "not ready yet", not a failure: the answer needs frames to arrive, so until
    // Step runs the metadata is empty too.
    EXPECT_FALSE(Wrenly::Initialize(kUrl, true));
    EXPECT_FALSE(Wrenly::Initialized());
    EXPECT_FALSE(Wrenly::HasMetadataKey("show_type"));  // still downloading
    Step(3);

    EXPECT_EQ(completions_, std::vector<bool>{true});
    EXPECT_TRUE(Wrenly::Initialized());
    EXPECT_EQ(Wrenly::AppKey(), "app-1");
    EXPECT_EQ(Wrenly::GetMetadataValue<int>("show_type", 0), 2);
    // The backup is the downloaded text byte for byte, not a document rebuilt from the parsed
    // configuration.
    EXPECT_EQ(engine::Prefs::GetString(kBackupKey), doc);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "<color=white>wrenly</color>: Downloading from: " + kUrl));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "<color=white>wrenly</color>: successfully initialized"));
    // Written through at once, not only at quit.
    engine::Prefs::ResetForTests();
    EXPECT_EQ(ConfigurationBackup::GetLastSavedConfig(), doc);
}

TEST_F(WrenlyDownloadTest, TheShippedAddressCarriesTheKeyButTheLogNeverShowsIt) {
    // The failure text repeats the whole address on purpose of the check: the key could reach the
    // log through the client's error as well as through the library's own "Downloading from" line,
    // and both have to be masked.
    http_->SetFailure(kShippedUrl, "could not resolve host for " + kShippedUrl);
    engine::LogCapture log;
    // With debug mode off the argument is a key that becomes a path segment of the shipped
    // address; with it on, the argument is itself the address to download.
    InitializeWith(kAppKey, false);
    ASSERT_EQ(http_->Requests().size(), 1u);
    EXPECT_EQ(http_->Requests()[0].url, kShippedUrl);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Downloading from: https://cdn.brightloom.invalid/****a6e2/config.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "error occurred while downloading: could not resolve host"));
    // The masked form keeps the last four characters, so finding it doesn't prove the full key is
    // absent elsewhere; that takes a look through all captured entries, whatever their level.
    for (const engine::LogEntry& entry : log.Entries()) EXPECT_EQ(entry.message.find(kAppKey), std::string::npos) << entry.message;
}

TEST_F(WrenlyDownloadTest, AFailedDownloadWithoutBackupLeavesEveryReadAtItsDefault) {
    // The 404 carries a body, which shows that the status decides: "gone" is neither parsed nor
    // stored, and the start moves on to the backup, which is missing here.
    http_->SetResponse(kUrl, 404, "gone");
    engine::LogCapture log;
    InitializeWith(kUrl);
    EXPECT_EQ(completions_, std::vector<bool>{false});
    EXPECT_FALSE(Wrenly::Initialized());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Couldn't download config file, trying to reach a backup"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "couldn't download any config. default behaviour is enabled."));
    EXPECT_FALSE(Wrenly::HasMetadataKey("show_type"));
    // The fallback is the caller's own argument, not a zero or empty value: 9 comes back as 9 and
    // "d" as "d".
    EXPECT_EQ(Wrenly::GetMetadataValue<int>("show_type", 9), 9);
    EXPECT_EQ(Wrenly::GetMetadataValue<std::string>("show_type", "d"), "d");
    EXPECT_FALSE(engine::Prefs::HasKey(kBackupKey));
}

TEST_F(WrenlyDownloadTest, AFailedDownloadFallsBackToTheBackupAndLeavesItAlone) {
    // The app id in the backup appears nowhere else in the test, so reading it back through AppKey
    // shows where the configuration came from. Completion reports true because a backup counts as
    // a successful start.
    const std::string backup = Document("from-backup", R"({"key": "k", "value": "v"})");
    engine::Prefs::SetString(kBackupKey, backup);
    http_->SetFailure(kUrl, "connection refused");
    InitializeWith(kUrl);
    EXPECT_EQ(completions_, std::vector<bool>{true});
    EXPECT_TRUE(Wrenly::Initialized());
    EXPECT_EQ(Wrenly::AppKey(), "from-backup");
    EXPECT_EQ(Wrenly::GetMetadataValueRaw("k"), "v");
    EXPECT_EQ(engine::Prefs::GetString(kBackupKey), backup);
}

TEST_F(WrenlyDownloadTest, ABrokenBackupIsReportedAsTheBackup) {
    // The brace is column 1 and the "o", where a quoted key or a closing brace has to stand, is
    // column 2. The message names the stored setting as its source, so a bad backup can't be
    // mistaken for a bad download.
    engine::Prefs::SetString(kBackupKey, "{oops");
    http_->SetFailure(kUrl, "offline");
    engine::LogCapture log;
    InitializeWith(kUrl);
    EXPECT_EQ(completions_, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "the configuration backup (stored setting _wrenly_config_backup): line 1, column 2: "));
}

TEST_F(WrenlyDownloadTest, AnUndecodableDownloadNeitherReadsNorReplacesTheBackup) {
    const std::string backup = Document("good", "");
    engine::Prefs::SetString(kBackupKey, backup);
    Serve("<html>maintenance</html>");
    engine::LogCapture log;
    InitializeWith(kUrl);
    EXPECT_EQ(completions_, std::vector<bool>{false});
    EXPECT_FALSE(Wrenly::Initialized());
    EXPECT_EQ(Wrenly::AppKey(), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the configuration from " + kUrl + ": line 1, column 1: "));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "couldn't download any config. default behaviour is enabled."));
    EXPECT_FALSE(log.Contains("trying to reach a backup"));
    EXPECT_EQ(engine::Prefs::GetString(kBackupKey), backup);
}

TEST_F(WrenlyDownloadTest, ADocumentThatDecodesButFailsParsingLeavesTheBackupAlone) {
    const std::string backup = Document("good", R"({"key": "k", "value": "old"})");
    engine::Prefs::SetString(kBackupKey, backup);
    // The JSON is well formed, but "abc" isn't a number, so the failure comes one stage later than
    // decoding. By then the app id has been taken over while the metadata hasn't: a filled AppKey
    // doesn't mean the start succeeded, Initialized does.
    const std::string doc = Document("half", R"({"key": "k", "value": "v"})", "abc");
    Serve(doc);
    engine::LogCapture log;
    InitializeWith(kUrl);
    EXPECT_EQ(completions_, std::vector<bool>{false});
    EXPECT_FALSE(Wrenly::Initialized());
    EXPECT_EQ(Wrenly::AppKey(), "half");
    EXPECT_FALSE(Wrenly::HasMetadataKey("k"));
    EXPECT_EQ(engine::Prefs::GetString(kBackupKey), backup) << "a later offline start still has a usable document";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "timestamps parser error: \"config_ts\": \"abc\" is not a whole number"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "couldn't parse configuration json object!"));
}

TEST_F(WrenlyDownloadTest, AnOversizedDocumentIsUsedButNotKeptAsBackup) {
    const std::string backup = Document("old", "");
    engine::Prefs::SetString(kBackupKey, backup);
    // The value alone fills the limit, so the JSON around it pushes the document over kMaxBytes.
    // The size matters for storing alone: the start succeeds with "huge" while the older, smaller
    // backup stays.
    std::string padding(ConfigurationBackup::kMaxBytes, 'x');
    Serve(Document("huge", R"({"key": "pad", "value": ")" + padding + "\"}"));
    InitializeWith(kUrl);
    EXPECT_EQ(completions_, std::vector<bool>{true});
    EXPECT_EQ(Wrenly::AppKey(), "huge");
    EXPECT_EQ(engine::Prefs::GetString(kBackupKey), backup);
}

TEST_F(WrenlyDownloadTest, MetadataReadsFollowTheFirstEntryAndConvertStrictly) {
    // The list mixes the edge cases: "k" twice, "K" as a separate key because case counts, an
    // entry without a value, a fraction, a number above the int limit of 2147483647, and a number
    // with spaces around it.
    Serve(Document("m", R"({"key": "k", "value": "7"}, {"key": "k", "value": "8"}, {"key": "half", "value": "7.5"},
                        {"key": "novalue"}, {"key": "K", "value": "1"}, {"key": "big", "value": "4000000000"},
                        {"key": "delay", "value": " 45.5 "})"));
    InitializeWith(kUrl);
    // Capturing begins after the start, so the log holds messages from the reads alone. The check
    // that it's empty has to stand before the failing conversions: an absent key gives the default
    // silently, an unconvertible value logs an error.
    engine::LogCapture log;
    EXPECT_EQ(Wrenly::GetMetadataValue<int>("k", 5), 7);
    EXPECT_EQ(Wrenly::GetMetadataValue<std::string>("k", ""), "7");
    EXPECT_EQ(Wrenly::GetMetadataValue<int>("absent", 5), 5);
    EXPECT_TRUE(log.Entries().empty());

    // A fraction isn't cut down to 7; the whole read falls back to 5. In the same way 4000000000
    // gives the default as int but converts as a 64-bit integer.
    EXPECT_EQ(Wrenly::GetMetadataValue<int>("half", 5), 5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GetMetadataValue converting error: \"7.5\" is not a whole number"));
    EXPECT_EQ(Wrenly::GetMetadataValue<int>("big", 5), 5);
    EXPECT_EQ(Wrenly::GetMetadataValue<std::int64_t>("big", 5), 4000000000LL);
    EXPECT_FLOAT_EQ(Wrenly::GetMetadataValue<float>("delay", 60.0f), 45.5f);

    // Having a key and having a value are separate questions: an entry without a value is found,
    // its raw read is nullopt, and a typed read gives the default.
    EXPECT_TRUE(Wrenly::HasMetadataKey("novalue"));
    EXPECT_EQ(Wrenly::GetMetadataValueRaw("novalue"), std::nullopt);
    EXPECT_EQ(Wrenly::GetMetadataValue<int>("novalue", 3), 3);
    EXPECT_EQ(Wrenly::GetMetadataValue<int>("K", 0), 1);
    EXPECT_FALSE(Wrenly::HasMetadataKey("kk"));

    // An existing key is changed in place, in the first entry that reads use, so "k" now gives 9
    // while the second "k" keeps 8. An unknown key is appended at the end.
    Wrenly::SetMetadataValue("k", "9");
    Wrenly::SetMetadataValue("new", "x");
    EXPECT_EQ(Wrenly::GetMetadataValue<int>("k", 0), 9);
    EXPECT_EQ(Wrenly::CurrentConfiguration()->Metadata[1].Value, "8");  // only the first is replaced
    EXPECT_EQ(Wrenly::CurrentConfiguration()->Metadata.back().Key, "new");
}

TEST_F(WrenlyDownloadTest, SetMetadataValueWithoutAConfigurationDoesNothing) {
    // No configuration is created just to hold the value, so it's lost, and CurrentConfiguration
    // can be null before a start.
    Wrenly::SetMetadataValue("k", "v");
    EXPECT_FALSE(Wrenly::HasMetadataKey("k"));
    EXPECT_EQ(Wrenly::CurrentConfiguration(), nullptr);
}

TEST_F(WrenlyDownloadTest, OtherDownloadsOfTheSharedDownloaderAreIgnored) {
    const std::string other = "http://cdn.brightloom.invalid/picture.png";
    http_->SetResponse(other, 200, "png");
    http_->SetDelayPolls(1);
    // The downloader is shared and its event carries the id of whatever finished, so the library
    // has to pick out its own. The picture is done before the handler below is added, which is why
    // seen holds just the configuration's id.
    Wrenly::DataDownloader().Download("picture", other);
    Step(2);  // the picture arrives first
    Serve(Document("late", ""));
    std::vector<std::string> seen;
    Wrenly::DataDownloader().OnDataDownloadCompleted +=
        {this, [&seen](const WrenlyDataDownloader::DownloadedData& d) { seen.push_back(d.DataId); }};
    InitializeWith(kUrl);
    EXPECT_EQ(Wrenly::AppKey(), "late");
    EXPECT_EQ(seen, std::vector<std::string>{"_wrenly_config"});
}

TEST_F(WrenlyDownloadTest, ASecondInitializeStartsNoSecondDownload) {
    Serve(Document("once", ""));
    InitializeWith(kUrl);
    engine::LogCapture log;
    // The return value is false even though the library is ready, so it can't be read as "still
    // loading" on a repeated call. The request and completion counts stay at 1.
    EXPECT_FALSE(Wrenly::Initialize(kUrl, true));
    Step(3);
    EXPECT_EQ(http_->Requests().size(), 1u);
    EXPECT_EQ(completions_.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Initialize was called already"));
}

TEST_F(WrenlyDownloadTest, SharedObjectsAreMadeOnceAndAgainWhenDestroyed) {
    WrenlyDataDownloader& first = Wrenly::DataDownloader();
    EXPECT_EQ(&Wrenly::DataDownloader(), &first);
    EXPECT_EQ(first.gameObject().name(), "[WrenlyDataDownloader]");
    // From here first refers to a destroyed object and mustn't be used. Comparing the two
    // addresses would prove nothing, since a new object may take the old one's memory; the count
    // of one shows that just the replacement exists.
    engine::DestroyImmediate(&first.gameObject());
    WrenlyDataDownloader& second = Wrenly::DataDownloader();
    EXPECT_EQ(second.gameObject().name(), "[WrenlyDataDownloader]");
    EXPECT_EQ(engine::FindObjectsOfType<WrenlyDataDownloader>().size(), 1u);
    EXPECT_EQ(Wrenly::CoroutineRunner().gameObject().name(), "[WrenlyCoroutineRunner]");
}

TEST_F(WrenlyDownloadTest, FileAddressesFollowTheMode) {
    // Before a debug start, files are looked up on the content host. Afterwards the file path
    // takes the place of the configuration's own file name, test.json, and this holds even though
    // the download failed.
    EXPECT_EQ(Wrenly::GetUrlFromFilePath("a/b.png"), "https://cdn.brightloom.invalid/a/b.png");
    http_->SetFailure(kUrl, "offline");
    InitializeWith(kUrl);
    EXPECT_EQ(Wrenly::GetUrlFromFilePath("a/b.png"), "http://config.brightloom.invalid/a/b.png");
    EXPECT_FALSE(Wrenly::IsContentManagerReady());
    EXPECT_FALSE(Wrenly::CrossPromoInitialized());
}

TEST_F(WrenlyDownloadTest, LogSwitchesSilenceEachLevel) {
    Wrenly::EnableInfoLogs(false);
    http_->SetFailure(kUrl, "offline");
    engine::LogCapture log;
    InitializeWith(kUrl);
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Downloading from"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "couldn't download any config"));
    // With an argument EnableErrorLogs sets the switch, without one it reads it. Info was already
    // off and errors still came through, so the two levels are independent.
    Wrenly::EnableErrorLogs(false);
    EXPECT_FALSE(Wrenly::EnableErrorLogs());
    wrenly::Utils::Logger::Error("hidden");
    EXPECT_FALSE(log.Contains("hidden"));
}

TEST_F(WrenlyDownloadTest, TheConsentDialogOpensThePrivacyPolicyFromItsFirstButton) {
    using engine::platform::PlatformServices;
    using NativeMessages::Messages;
    auto dialogs = std::make_shared<engine::platform::RecordingNativeDialogs>();
    PlatformServices::Set<engine::platform::INativeDialogs>(dialogs);
    auto opener = std::make_shared<engine::net::RecordingUrlOpener>();
    engine::net::Browser::SetOpener(opener);
    Messages::Reset();

    EXPECT_TRUE(Wrenly::ShowGdprWindow());
    ASSERT_EQ(dialogs->OpenDialogs().size(), 1u);
    EXPECT_EQ(dialogs->OpenDialogs()[0].buttons, (std::vector<std::string>{"Privacy Policy", "Ok"}));
    EXPECT_EQ(dialogs->OpenDialogs()[0].title, "Important");
    // rfind limited to position 0 is a test for "starts with".
    EXPECT_EQ(dialogs->OpenDialogs()[0].message.rfind("We don\u2019t collect your personal data", 0), 0u);
    EXPECT_NE(dialogs->OpenDialogs()[0].message.find("Privacy Policy.\nYou can opt-out"), std::string::npos);
    engine::LogCapture log;
    // The answer is the button's index as text, in the order of the buttons list: "0" is Privacy
    // Policy and opens the page, "1" is Ok and opens nothing, so the count of opened addresses
    // stays at 1 after the second dialog.
    Messages::Events()->OnDialogPopUpCallBack("0");
    EXPECT_TRUE(log.Contains("OnDialogButton Pressed: 0"));
    EXPECT_EQ(opener->Opened(), std::vector<std::string>{"https://brightloom.invalid/privacy-policy"});

    Wrenly::ShowGdprWindow();
    Messages::Events()->OnDialogPopUpCallBack("1");
    EXPECT_TRUE(log.Contains("OnDialogButton Pressed: 1"));
    EXPECT_EQ(opener->Opened().size(), 1u);

    Messages::Reset();
    NativeMessages::NativeMessagesEvents::OnDialogPopUpButtonPressed.Clear();
    engine::net::Browser::SetOpener(nullptr);
    PlatformServices::ResetAll();
}

}  // namespace
