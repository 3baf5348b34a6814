#include "engine/net/Http.h"

#include "engine/net/CurlHttpClient.h"

namespace engine::net {

IHttpClient& Http::Client() {
    if (!client_) client_ = std::make_shared<CurlHttpClient>();
    return *client_;
}

void Http::SetClient(std::shared_ptr<IHttpClient> client) { client_ = std::move(client); }

HttpRequestId Http::Get(HttpRequest request, HttpCallback onDone) {
    return Client().Get(std::move(request), std::move(onDone));
}

bool Http::Cancel(HttpRequestId id) { return client_ && client_->Cancel(id); }

void Http::Poll() {
    // Held for the call: a callback that swaps the client must not destroy the one being polled.
    std::shared_ptr<IHttpClient> client = client_;
    if (client) client->Poll();
}

}  // namespace engine::net
