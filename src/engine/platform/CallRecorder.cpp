/*
 * Writes recorded calls as code-like text and stores them in two bounded queues, the recorder's
 * own and the shared journal. Append fills both, so they agree on the order of a recorder's calls.
 */
#include "engine/platform/CallRecorder.h"

#include <charconv>
#include <cstdio>

#include "engine/core/Log.h"

namespace engine::platform {

std::string RecordedCall::Text() const {
    std::string s = name + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) s += ", ";
        s += args[i];
    }
    return s + ")";
}

std::string RecordedCall::JournalText() const { return service + "." + Text(); }

std::vector<std::string> CallRecorder::CallTexts() const {
    std::vector<std::string> texts;
    texts.reserve(calls_.size());
    for (auto& c : calls_) texts.push_back(c.Text());
    return texts;
}

// Counts only calls still in the list, not those cleared or pushed out by newer ones.
size_t CallRecorder::CountOf(std::string_view name) const {
    size_t n = 0;
    for (auto& c : calls_) n += c.name == name;
    return n;
}

std::string CallRecorder::Quote(std::string_view text) {
    std::string s = "\"";
    for (char c : text) {
        switch (c) {
            case '"': s += "\\\""; break;
            case '\\': s += "\\\\"; break;
            case '\n': s += "\\n"; break;
            case '\r': s += "\\r"; break;
            case '\t': s += "\\t"; break;
            default:
                // Without the cast, bytes of non-ASCII text are negative where char is signed and
                // would be escaped as control characters.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned>(c));
                    s += hex;
                } else {
                    s += c;
                }
        }
    }
    return s + "\"";
}

// Shortest text that reads back as the same double, independent of the machine's locale.
std::string CallRecorder::Number(double value) {
    char buf[32];
    // A float argument is widened to double first, so 0.1f reads 0.10000000149011612.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

std::string CallRecorder::Arg(const Color& c) {
    return "(" + Number(c.r) + ", " + Number(c.g) + ", " + Number(c.b) + ", " + Number(c.a) + ")";
}

std::string CallRecorder::Arg(const std::map<std::string, std::string>& values) {
    std::string s = "{";
    bool first = true;
    // The map iterates in key order, so equal maps give equal text however they were filled.
    for (auto& [k, v] : values) {
        if (!first) s += ", ";
        first = false;
        s += Quote(k) + ": " + Quote(v);
    }
    return s + "}";
}

void CallRecorder::Append(RecordedCall call) {
    // The text is built first because call is moved from below.
    std::string line = call.JournalText();
    Log::Info("[stand-in] " + line);
    if (calls_.size() >= kMaxCalls) calls_.pop_front();
    calls_.push_back(std::move(call));
    // The journal is trimmed on its own: it collects from every recorder, so it can drop a call
    // its recorder still keeps.
    if (journal_.size() >= kMaxCalls) journal_.pop_front();
    journal_.push_back(std::move(line));
}

}  // namespace engine::platform
