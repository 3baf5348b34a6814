#pragma once
// Runs the woodhew executable headless on the shipped content and collects what it left behind:
// its log, its stored settings and its screenshot.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/PixelImage.h"

namespace scenetest {

struct GameRun {
    int exitCode = -1;
    std::string log;
    nlohmann::json prefs;                // prefs.json, or null when none was written
    engine::render::PixelImage screenshot;  // empty without --screenshot

    bool Logged(const std::string& text) const { return log.find(text) != std::string::npos; }
};

struct RunOptions {
    int frames = 200;
    std::string fixedDt = "0.02";  // seconds per frame, as the option takes it
    std::string replay;  // input replay text (the file format of --replay-input), empty for none
    int screenshotAt = 0;
    std::filesystem::path contentDir;  // empty: the shipped content
    // The outside services' settings (--outside-services). Empty: the shipped ones with every
    // endpoint on a closed port of 127.0.0.1, so no run reaches another address.
    std::filesystem::path outsideServices;
    std::string platform;  // --platform (desktop or mobile); empty: the shipped front end
};

// The shipped outside-services settings with the content and configuration hosts at `host`
// ("127.0.0.1:port"), written beside dir.
std::filesystem::path LoopbackServices(const std::filesystem::path& dir, const std::string& host);

// Screen pixels from the bottom-left at 1280x720: page 1's accept button, then Space to skip the
// intro video once the loading scene is ready.
inline constexpr const char* kAcceptAndSkip = R"(woodhew-input 1
20 mmove 830 136 0
21 mbutton 0 1 830 136 0
22 mbutton 0 0 830 136 0
60 key 44 1
61 key 44 0
)";

// A fresh persistent-data folder for one test, removed first if it exists.
std::filesystem::path FreshDataDir(const std::string& name);

// A content folder beside dir that links every shipped file but `file` (a path inside content/),
// which holds `text` instead.
std::filesystem::path ContentWith(const std::filesystem::path& dir, const std::string& file, const std::string& text);

// Runs the game on dataDir; the replay and the outputs live beside it.
GameRun RunGame(const std::filesystem::path& dataDir, const RunOptions& options);

// How many distinct colours the picture holds (a blank frame has one).
int DistinctColours(const engine::render::PixelImage& image);

}  // namespace scenetest
