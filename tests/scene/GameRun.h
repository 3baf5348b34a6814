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
    std::string replay;  // input replay text (the file format of --replay-input), empty for none
    int screenshotAt = 0;
    std::filesystem::path contentDir;  // empty: the shipped content
};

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
