#include "services/wrenly/Logger.h"

#include <string>

#include "engine/core/Log.h"
#include "services/wrenly/WrenlySettings.h"

namespace wrenly::Utils {
namespace {
std::string Line(std::string_view message) {
    std::string line = WrenlySettings::LoggerPrefix;
    line += ' ';
    line += message;
    return line;
}
}  // namespace

void Logger::Info(std::string_view message) {
    if (EnableInfos) engine::Log::Info(Line(message));
}

void Logger::Error(std::string_view message) {
    if (EnableErrors) engine::Log::Error(Line(message));
}

}  // namespace wrenly::Utils
