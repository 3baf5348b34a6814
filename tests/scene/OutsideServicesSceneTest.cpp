// The outside services of a whole run against a document server on 127.0.0.1: the library's
// download, the ad SDKs' start, the content cache and the promotion counters, attribution, online
// services, the comeback notification and the play time; then runs with a broken document and
// with the server gone.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "GameRun.h"
#include "support/LocalHttpServer.h"

namespace scenetest {
namespace {

namespace fs = std::filesystem;
using woodhew_test::LocalHttpServer;

// Resolves against a compile-time absolute base, so the result doesn't depend on the working
// directory of the test.
std::string Fixture(const std::string& name) {
    return (fs::path(WOODHEW_FIXTURES_DIR) / "services" / "wrenly" / name).string();
}

// Binary mode keeps the bytes as they are, since the result is compared with what the game stored.
// A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Where a text first appears in the log; npos when it does not.
size_t At(const GameRun& run, const std::string& text) { return run.log.find(text); }

// Runs the dump tool through the shell and returns what it prints, with its error output mixed in
// so that a failed assertion shows the tool's own message. The single quotes let paths hold
// spaces, but not a single quote. Built without NRBF_DUMP_EXE it returns an empty string, and the
// assertions on the dump are compiled out under the same macro.
std::string NrbfDump(const fs::path& file) {
#ifdef NRBF_DUMP_EXE
    std::string out;
    std::string cmd = std::string("'") + NRBF_DUMP_EXE + "' '" + file.string() + "' 2>&1";
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        ::pclose(p);
    }
    return out;
#else
    (void)file;
    return "";
#endif
}

// The three runs share one data folder and one server and must stay in this order: the first
// leaves the backup and the pending notification that the later two are checked against.
TEST(OutsideServicesScene, ALoopbackDocumentDrivesTheLibraryAndALaterRunKeepsItsBackup) {
    auto dir = FreshDataDir("outside-services");
    LocalHttpServer server;
    server.Add("/testconfig.id_87.json", LocalHttpServer::Route::File(Fixture("promotion.json")));
    server.Add("/images/hewquest2.png", LocalHttpServer::Route::File(Fixture("still.png")));
    // The port is picked when the server starts, so the services setting has to be made here,
    // after the server and before the first run. All three runs use it.
    const fs::path services = LoopbackServices(dir, server.Host());

    GameRun first = RunGame(dir, {.frames = 240, .replay = kAcceptAndSkip, .outsideServices = services});
    ASSERT_EQ(first.exitCode, 0) << first.log;
    EXPECT_TRUE(first.Logged("<color=white>wrenly</color>: Downloading from: " + server.Url("/testconfig.id_87.json")));
    EXPECT_TRUE(first.Logged("<color=white>wrenly</color>: successfully initialized")) << first.log;
    EXPECT_TRUE(first.Logged("<color=white>wrenly</color>: WrenlyAdsManagers successfully initialized"));
    // Both SDKs hold the consent before they start, the engine network's first; loads follow.
    size_t consent = At(first, "[stand-in] AdMediation.SetHasUserConsent(true)");
    size_t engineStart = At(first, "[stand-in] EngineAdNetwork.Initialize(\"5816093\", false)");
    size_t mediationStart = At(first, "[stand-in] AdMediation.InitializeSdk()");
    // This must be asserted before the comparisons: npos is the largest size_t, so a missing
    // engine start would let "consent < engineStart" pass. A missing consent line fails that
    // comparison by itself.
    ASSERT_NE(engineStart, std::string::npos) << first.log;
    EXPECT_LT(consent, engineStart);
    EXPECT_LT(engineStart, mediationStart);
    // Each load has to appear later than the one before it. If the mediation start was never
    // logged, previous begins as npos and no position can exceed it, so the loop reports that case
    // too.
    size_t previous = mediationStart;
    for (const char* load : {"[stand-in] EngineAdNetwork.Load(\"Interstitial_Android\")",
                             "[stand-in] EngineAdNetwork.Load(\"Rewarded_Android\")",
                             "[stand-in] AdMediation.LoadInterstitial(\"5d8f1a2e7c4b9163\")",
                             "[stand-in] AdMediation.LoadRewardedAd(\"7a9d4c1e0b6f2538\")"}) {
        size_t at = At(first, load);
        EXPECT_TRUE(at != std::string::npos && at > previous) << load;
        previous = at;
    }
    EXPECT_FALSE(first.Logged("EngineAdNetwork.Load(\"Banner_Android\")"));
    for (const char* call : {"[stand-in] InstallAttribution.SetAppStoreType(\"GooglePlay\")",
                             "[stand-in] InstallAttribution.OptOutParameter(\"imei\")",
                             "[stand-in] InstallAttribution.OptIn()", "[stand-in] InstallAttribution.Connect()",
                             "[stand-in] EngineOnlineServices.InitializeAsync(\"production\")", "Scheduled Notification "})
        EXPECT_TRUE(first.Logged(call)) << call;
    // The whole map is compared, so a second download of either file or a request for some other
    // path also fails. It has to be read here, before the later runs add to the counts.
    EXPECT_EQ(server.RequestCounts(),
              (std::map<std::string, int>{{"/testconfig.id_87.json", 1}, {"/images/hewquest2.png", 1}}));

    ASSERT_TRUE(first.prefs.is_object());
    const std::string served = ReadText(Fixture("promotion.json"));
    // The backup is the served text byte for byte, not a re-serialised form of the parsed
    // document.
    EXPECT_EQ(first.prefs.value("_wrenly_config_backup", ""), served);
    // The default of -1 tells a missing key from a stored zero.
    EXPECT_EQ(first.prefs.value("ShowCounter_crosspromo_hewquest2", -1), 3);
    EXPECT_EQ(first.prefs.value("FileTimestamp_crosspromo_hewquest2", ""), "10");
    EXPECT_EQ(first.prefs.value("MetaTimestamp_crosspromo_hewquest2", ""), "20");
    // Kept for the second run, which has to log that it cleared this same notification.
    const std::string pending = first.prefs.value("PendingNotifKey", "");
    EXPECT_FALSE(pending.empty());
    // 240 frames of 0.02 s are 4.8 s, so at least 4 whole seconds must have been stored.
    EXPECT_GE(first.prefs.value("TimePlayed", -1), 4) << "240 frames of 0.02 s";
    // Checks that the key itself is absent; a counter stored as 0 would fail here.
    EXPECT_FALSE(first.prefs.contains("ShowCounter_trailer_hewquest"));
    std::string dump = NrbfDump(dir / "data" / "WrenlyData.dat");
#ifdef NRBF_DUMP_EXE
    for (const char* id : {"crosspromo_hewquest2", "crosspromostatic_hewquest2", "crosspromo_expired", "trailer_hewquest"})
        EXPECT_NE(dump.find(id), std::string::npos) << id << "\n" << dump;
#endif

    // A broken document: the backup stays as it was; the pending notification is cleared first.
    server.Add("/testconfig.id_87.json", LocalHttpServer::Route::File(Fixture("broken-not-json.json")));
    // Only the route was replaced: the server and its port are the same, so the services setting
    // still fits. No replay is passed this time.
    GameRun broken = RunGame(dir, {.frames = 330, .outsideServices = services});  // the video plays out
    ASSERT_EQ(broken.exitCode, 0) << broken.log;
    EXPECT_TRUE(broken.Logged("Cleared notif " + pending)) << broken.log;
    EXPECT_TRUE(broken.Logged("the configuration from " + server.Url("/testconfig.id_87.json") + ": line 1, column 1: "));
    EXPECT_TRUE(broken.Logged("couldn't download any config. default behaviour is enabled."));
    // Compared with the text of the first run, so neither the broken text nor an empty value may
    // have replaced it.
    EXPECT_EQ(broken.prefs.value("_wrenly_config_backup", ""), served);

    // The server is gone: the backup stands in.
    server.Stop();
    // Stop has closed the listening socket, so this run can get its configuration only from the
    // preferences that the earlier runs left in the folder.
    GameRun offline = RunGame(dir, {.frames = 120, .outsideServices = services});
    ASSERT_EQ(offline.exitCode, 0) << offline.log;
    // The position is kept, not just the presence, because initialisation has to be logged after
    // the fallback.
    size_t backup = At(offline, "Couldn't download config file, trying to reach a backup");
    ASSERT_NE(backup, std::string::npos) << offline.log;
    EXPECT_GT(At(offline, "<color=white>wrenly</color>: successfully initialized"), backup);
    EXPECT_EQ(offline.prefs.value("_wrenly_config_backup", ""), served);
}

}  // namespace
}  // namespace scenetest
