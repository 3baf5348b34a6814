/*
 * Builds throwaway folders for a test, runs the game on them as a child process through the shell,
 * and gathers the results into one value. A test first makes its data folder, may derive a content
 * folder or a services file inside it, then passes both to the run. Inputs and outputs travel as
 * files in that folder, so nothing is shared with the game in memory.
 */
#include "GameRun.h"

#include "support/LocalHttpServer.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace scenetest {

namespace fs = std::filesystem;

namespace {
// A file that can't be opened gives an empty string, so a run that left no log still returns a
// result.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
// Single quotes make the shell take spaces and other special characters literally; the text itself
// must hold no single quote.
std::string Quoted(const std::string& s) { return "'" + s + "'"; }
}  // namespace

fs::path FreshDataDir(const std::string& name) {
    // The process id keeps test programs running at the same time apart, and the name does so for
    // tests within one program.
    fs::path dir = fs::temp_directory_path() / ("woodhew-scene-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    return dir;
}

fs::path ContentWith(const fs::path& dir, const std::string& file, const std::string& text) {
    const fs::path shipped = WOODHEW_CONTENT_DIR;
    const fs::path content = dir / "content";
    // Removing a symbolic link leaves its target alone, so clearing an earlier content folder
    // doesn't touch the shipped files.
    fs::remove_all(content);
    // Links along the replaced file's path only; every other entry is the shipped one.
    fs::path from = shipped, to = content;
    // For "Scenes/Main.scene.json" the first pass links everything but Scenes, the second makes a
    // real Scenes folder and links everything in it but Main.scene.json, and `to` ends at the free
    // path for the new text.
    for (const auto& part : fs::path(file)) {
        fs::create_directories(to);
        for (const auto& entry : fs::directory_iterator(from))
            if (entry.path().filename() != part) fs::create_symlink(entry.path(), to / entry.path().filename());
        from /= part;
        to /= part;
    }
    std::ofstream(to, std::ios::binary) << text;
    return content;
}

fs::path LoopbackServices(const fs::path& dir, const std::string& host) {
    nlohmann::json settings = nlohmann::json::parse(ReadFile(fs::path(WOODHEW_CONTENT_DIR) / "Config/OutsideServices.json"));
    settings["wrenly"]["contentHost"]["Default"] = host;
    settings["wrenly"]["configurationHost"]["Default"] = host;
    settings["wrenly"]["privacyPolicyUrl"]["Default"] = "http://" + host + "/privacy-policy";
    // The hash gives each host its own file name without putting the port's colon in it.
    fs::path file = dir / ("outside-services-" + std::to_string(std::hash<std::string>{}(host)) + ".json");
    std::ofstream(file, std::ios::binary) << settings.dump(2);
    return file;
}

namespace {
// A port that was just free and is closed now.
std::string ClosedHost() {
    // Initialised once even when several threads arrive together, so later runs reuse the same
    // host.
    static const std::string host = [] {
        woodhew_test::LocalHttpServer server;
        std::string h = server.Host();
        server.Stop();
        return h;
    }();
    return host;
}
}  // namespace

GameRun RunGame(const fs::path& dir, const RunOptions& options) {
    static std::atomic<int> runs = 0;  // runs may go side by side in threads
    // The increment's own result is used, so two threads can't get the same tag.
    std::string tag = std::to_string(++runs);
    fs::path log = dir / ("run" + tag + ".log");
    fs::path shot = dir / ("run" + tag + ".png");
    const std::string content = options.contentDir.empty() ? WOODHEW_CONTENT_DIR : options.contentDir.string();
    std::string cmd = Quoted(std::string(WOODHEW_BINARY_DIR) + "/woodhew") + " --headless --fixed-dt " + options.fixedDt +
                      " --window-size 1280x720" + " --frames " + std::to_string(options.frames) +
                      " --data-dir " + Quoted((dir / "data").string()) + " --content-dir " + Quoted(content) +
                      " --log-file " + Quoted(log.string());
    fs::path services = options.outsideServices.empty() ? LoopbackServices(dir, ClosedHost()) : options.outsideServices;
    cmd += " --outside-services " + Quoted(services.string());
    if (!options.platform.empty()) cmd += " --platform " + options.platform;
    if (!options.replay.empty()) {
        fs::path replay = dir / ("run" + tag + ".input");
        // The temporary stream closes at the end of the statement, so the replay is fully written
        // before the game starts.
        std::ofstream(replay, std::ios::binary) << options.replay;
        cmd += " --replay-input " + Quoted(replay.string());
    }
    if (options.screenshotAt > 0)
        cmd += " --screenshot " + Quoted(shot.string()) + " --screenshot-at " + std::to_string(options.screenshotAt);
    cmd += " > " + Quoted((dir / ("run" + tag + ".out")).string()) + " 2>&1";

    GameRun run;
    // Blocks until the command ends; only then are the log, settings and screenshot read.
    int status = std::system(cmd.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.log = ReadFile(log);
    fs::path prefs = dir / "data" / "prefs.json";
    // With exceptions off, malformed JSON becomes a discarded value instead of throwing.
    if (fs::exists(prefs)) run.prefs = nlohmann::json::parse(ReadFile(prefs), nullptr, false);
    if (options.screenshotAt > 0 && fs::exists(shot)) {
        std::string error;
        if (auto img = engine::render::PixelImage::LoadPng(shot.string(), error)) run.screenshot = std::move(*img);
    }
    return run;
}

int DistinctColours(const engine::render::PixelImage& image) {
    std::set<uint32_t> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            auto c = image.At(x, y);
            // Packs a byte per channel, so 255, 128, 0, 255 becomes 0xFF8000FF; pixels that differ
            // only in alpha count as different colours.
            colours.insert(uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a);
        }
    return static_cast<int>(colours.size());
}

}  // namespace scenetest
