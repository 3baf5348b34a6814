/*
 * Writes the library's prefixed log lines, each passed through Line, which replaces the texts
 * registered with AddSecret by their masked form before anything reaches the engine's log.
 */
#include "services/wrenly/Logger.h"

#include <vector>

#include "engine/core/Log.h"
#include "services/wrenly/LibraryCallRecorder.h"
#include "services/wrenly/WrenlySettings.h"

namespace wrenly::Utils {
namespace {
std::vector<std::string>& Secrets() {
    static std::vector<std::string> secrets;
    return secrets;
}
}  // namespace

std::string Logger::Line(std::string_view message) {
    std::string line = WrenlySettings::LoggerPrefix;
    line += ' ';
    line += message;
    for (const std::string& secret : Secrets()) {
        std::string masked = LibraryCallRecorder::Masked(secret);
        // The search goes on behind the inserted mask, so a mask that itself contains the secret
        // cannot make this loop endless.
        for (size_t at = line.find(secret); at != std::string::npos; at = line.find(secret, at + masked.size()))
            line.replace(at, secret.size(), masked);
    }
    return line;
}

void Logger::Info(std::string_view message) {
    if (EnableInfos) engine::Log::Info(Line(message));
}

void Logger::Error(std::string_view message) {
    if (EnableErrors) engine::Log::Error(Line(message));
}

void Logger::AddSecret(std::string_view secret) {
    // An empty text would match at each position and Line would never finish.
    if (!secret.empty()) Secrets().emplace_back(secret);
}

void Logger::ClearSecrets() { Secrets().clear(); }

}  // namespace wrenly::Utils
