#pragma once
// Asynchronous HTTP GET that completes on the thread that polls it. The engine loop polls the current
// client once per frame (Http::Poll), so completion callbacks run on the main thread between frames.

#include <cstddef>

#include "engine/net/HttpRequest.h"

namespace engine::net {

class IHttpClient {
public:
    virtual ~IHttpClient() = default;

    // Starts the request. onDone runs exactly once, from a later Poll(), never inside Get(); a
    // request that cannot even start (bad URL, unsupported scheme) also reports through Poll().
    virtual HttpRequestId Get(HttpRequest request, HttpCallback onDone) = 0;
    // Drops a pending request: its callback never runs. False when the id is not pending.
    virtual bool Cancel(HttpRequestId id) = 0;
    // Moves transfers on without blocking and runs the callbacks of those that ended.
    virtual void Poll() = 0;
    virtual size_t PendingCount() const = 0;
};

}  // namespace engine::net
