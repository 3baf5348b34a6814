#pragma once
// One HTTP GET: what the caller asks for and what comes back.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

struct HttpRequest {
    std::string url;
    // Extra request headers as (name, value).
    std::vector<std::pair<std::string, std::string>> headers;
    // Whole transfer, connection included. Zero, negative or not finite: the default.
    double timeoutSeconds = kDefaultTimeoutSeconds;
    // A body longer than this fails the request rather than growing without bound.
    size_t maxBytes = kDefaultMaxBytes;

    static constexpr double kDefaultTimeoutSeconds = 30.0;
    static constexpr size_t kDefaultMaxBytes = 16u * 1024u * 1024u;
};

struct HttpResult {
    std::string url;
    int status = 0;              // HTTP status; 0 when no response arrived
    std::vector<uint8_t> body;   // what arrived, also for error statuses
    std::string error;           // empty exactly when the request succeeded
    bool timedOut = false;
    bool sizeLimitExceeded = false;

    bool Succeeded() const { return error.empty(); }
    std::string_view Text() const {
        return {reinterpret_cast<const char*>(body.data()), body.size()};
    }
};

// The error text of a response with this status: empty for 2xx.
inline std::string HttpStatusError(int status) {
    return status >= 200 && status <= 299 ? std::string() : "HTTP error " + std::to_string(status);
}
inline std::string HttpSizeLimitError(size_t maxBytes) {
    return "response larger than " + std::to_string(maxBytes) + " bytes";
}

// 0 is never a valid id.
using HttpRequestId = uint64_t;
using HttpCallback = std::function<void(const HttpResult&)>;

// Runs a completion callback; an exception it throws is logged and goes no further, so one bad
// handler cannot stop the others of the frame.
void RunHttpCallback(const HttpCallback& onDone, const HttpResult& result);

}  // namespace engine::net
