/*
 * Sends each line to stderr, then to the log file if one is open, then to the registered sinks.
 * One process-wide state behind a mutex holds the sinks, the file and the console threshold.
 * LogCapture is a sink that stays registered for as long as the object lives.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <map>

namespace engine {
namespace {

struct LogState {
    // Recursive because sinks run with the lock held: one that logs or changes the sinks locks
    // again on the same thread.
    std::recursive_mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    std::ofstream file;
    LogLevel consoleLevel = LogLevel::Info;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
        default: return "";
    }
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The threshold applies to stderr alone; the file gets every level too.
    if (level >= s.consoleLevel) {
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    }
    if (s.file.is_open()) {
        s.file << Prefix(level) << message << '\n';
        s.file.flush();
    }
    if (s.sinks.empty()) return;
    LogEntry entry{level, std::string(message)};
    // A sink may add or remove sinks: walk a copy.
    auto sinks = s.sinks;
    // A sink removed by an earlier one during this walk still gets this entry, since it is in the
    // copy.
    for (auto& [id, sink] : sinks) sink(entry);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

bool Log::SetFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Closed first, so a failed open leaves no file in use rather than the previous one.
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::out | std::ios::app);
    return s.file.is_open();
}

void Log::SetConsoleLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = level;
}

LogCapture::LogCapture() {
    // The sink holds `this`, so the object must keep its address; hence the deleted copy
    // operations.
    id_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}

// Runs before entries_ is destroyed, and RemoveSink waits for a Write under way on another thread.
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (auto& e : entries_)
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(std::string_view text) const {
    size_t n = 0;
    for (auto& e : entries_)
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
