#pragma once
// Command-line options of the woodhew executable.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace app {

struct Options {
    engine::EngineOptions engine;
    bool checkContent = false;
    // The outside services' settings file to read instead of the content folder's (testing).
    std::string outsideServices;
    // The front end: false for --platform desktop; the shipped game is the mobile one.
    bool mobilePlatform = true;
    bool help = false;
};

// Parses argv; on a bad option returns nullopt and sets error to a one-line message.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();

}  // namespace app
