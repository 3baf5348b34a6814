#pragma once
// The process-wide HTTP client. Game code downloads through Http::Get; the engine loop calls
// Http::Poll() once per frame, so completions arrive on the main thread. Tests put a
// FakeHttpClient in place with SetClient.

#include <memory>

#include "engine/net/IHttpClient.h"

namespace engine {
class Engine;
}

namespace engine::net {

class Http {
public:
    // The current client; a libcurl client is made on first use unless one was set.
    static IHttpClient& Client();
    // Replaces the current client (null: back to a fresh libcurl client on next use). The old one
    // is dropped, with its pending requests and their callbacks, once nothing else holds it.
    static void SetClient(std::shared_ptr<IHttpClient> client);

    static HttpRequestId Get(HttpRequest request, HttpCallback onDone);
    static bool Cancel(HttpRequestId id);
    // Once per frame, from the engine loop. Does nothing while no client exists.
    static void Poll();

private:
    static inline std::shared_ptr<IHttpClient> client_;
};

// Adds the system that runs this library each frame (before the behaviours' Update).
void Install(Engine& engine);

}  // namespace engine::net
