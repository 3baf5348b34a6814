/*
 * Shields the code that completes requests from its callbacks: an empty callback is skipped, and a
 * thrown exception becomes one log line with the URL.
 */
#include "engine/net/HttpRequest.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine::net {

void RunHttpCallback(const HttpCallback& onDone, const HttpResult& result) {
    if (!onDone) return;
    try {
        onDone(result);
    } catch (const std::exception& e) {
        Log::Error("HTTP callback for " + result.url + " threw: " + e.what());
    } catch (...) {
        Log::Error("HTTP callback for " + result.url + " threw");
    }
}

}  // namespace engine::net
