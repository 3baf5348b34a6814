#pragma once
// What the stand-ins were asked, in order: each recording service keeps its own list and adds
// every call to one process-wide journal as well, so a test can check the order across services.
// A call reads like code: UnlockAchievement("Iron Bull"), SetHasUserConsent(true).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"

namespace engine::platform {

struct RecordedCall {
    std::string service;            // "GameServices"
    std::string name;               // "UnlockAchievement"
    std::vector<std::string> args;  // each already written as text: "\"Iron Bull\"", "true", "42"

    std::string Text() const;         // UnlockAchievement("Iron Bull")
    std::string JournalText() const;  // GameServices.UnlockAchievement("Iron Bull")
};

class CallRecorder {
public:
    explicit CallRecorder(std::string service) : service_(std::move(service)) {}

    const std::deque<RecordedCall>& Calls() const { return calls_; }
    std::vector<std::string> CallTexts() const;
    size_t CountOf(std::string_view name) const;
    void ClearCalls() { calls_.clear(); }
    const std::string& ServiceName() const { return service_; }

    // Every call of every recorder, as JournalText, oldest first.
    static const std::deque<std::string>& Journal() { return journal_; }
    static void ClearJournal() { journal_.clear(); }

    // Each list keeps this many newest calls, so a long desktop run does not grow without bound.
    static constexpr size_t kMaxCalls = 10000;

    // Argument texts.
    static std::string Quote(std::string_view text);
    // A key or secret as it may be recorded (every call is also logged): only its last four
    // characters show ("****k5Jh"), none of a short one.
    static std::string Masked(std::string_view secret) {
        return secret.size() <= 8 ? std::string("****") : "****" + std::string(secret.substr(secret.size() - 4));
    }
    static std::string Number(double value);
    static std::string Arg(const Color& c);
    static std::string Arg(const std::map<std::string, std::string>& values);
    template <class T>
    static std::string Arg(const std::optional<T>& value) {
        return value ? Arg(*value) : "none";
    }
    template <class T>
    static std::string Arg(const T& value) {
        if constexpr (std::is_same_v<T, bool>) return value ? "true" : "false";
        else if constexpr (std::is_integral_v<T>) return std::to_string(value);
        else if constexpr (std::is_floating_point_v<T>) return Number(static_cast<double>(value));
        else return Quote(std::string_view(value));
    }

protected:
    template <class... A>
    void Record(std::string_view name, const A&... args) {
        Append(RecordedCall{service_, std::string(name), {Arg(args)...}});
    }

private:
    void Append(RecordedCall call);

    std::string service_;
    std::deque<RecordedCall> calls_;
    static inline std::deque<std::string> journal_;
};

}  // namespace engine::platform
