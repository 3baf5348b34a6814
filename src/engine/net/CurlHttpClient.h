#pragma once
// The real client: libcurl's multi interface, driven from Poll() on the main thread. No worker
// threads of our own; curl only moves a transfer on while Poll() runs.

#include <memory>

#include "engine/net/IHttpClient.h"

namespace engine::net {

class CurlHttpClient final : public IHttpClient {
public:
    CurlHttpClient();
    // Pending requests are dropped without their callbacks.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestId Get(HttpRequest request, HttpCallback onDone) override;
    bool Cancel(HttpRequestId id) override;
    void Poll() override;
    size_t PendingCount() const override;

    // Redirects followed before a request fails.
    static constexpr long kMaxRedirects = 5;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::net
