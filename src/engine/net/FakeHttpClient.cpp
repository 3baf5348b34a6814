/*
 * Answers GETs from a map of results keyed by URL. Get only records and queues a request; Poll
 * counts the queue down and runs the callbacks that are due. The result is looked up at delivery,
 * so a response set after the Get still counts.
 */
#include "engine/net/FakeHttpClient.h"

#include <algorithm>

namespace engine::net {

void FakeHttpClient::SetResponse(const std::string& url, int status, std::string body) {
    HttpResult r;
    r.status = status;
    r.body.assign(body.begin(), body.end());
    SetResponse(url, std::move(r));
}

void FakeHttpClient::SetResponse(const std::string& url, HttpResult result) {
    // The stored result always names the URL it is filed under, whatever the caller put there.
    result.url = url;
    // A status outside 2xx fails as it does with the real client.
    if (result.error.empty() && result.status != 0) result.error = HttpStatusError(result.status);
    responses_[url] = std::move(result);
}

void FakeHttpClient::SetFailure(const std::string& url, std::string error, bool timedOut) {
    HttpResult r;
    r.error = std::move(error);
    r.timedOut = timedOut;
    SetResponse(url, std::move(r));
}

HttpRequestId FakeHttpClient::Get(HttpRequest request, HttpCallback onDone) {
    // Copied into the log first, as the request is moved into the queue below.
    requests_.push_back(request);
    HttpRequestId id = nextId_++;
    // The delay is fixed here, so a later SetDelayPolls affects only later requests.
    pending_.push_back({id, std::move(request), std::move(onDone), delayPolls_});
    return id;
}

bool FakeHttpClient::Cancel(HttpRequestId id) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](auto& p) { return p.id == id; });
    if (it == pending_.end()) return false;
    pending_.erase(it);
    return true;
}

HttpResult FakeHttpClient::AnswerFor(const HttpRequest& request) const {
    auto it = responses_.find(request.url);
    if (it == responses_.end()) {
        HttpResult r;
        r.url = request.url;
        // An unknown URL is answered with an error, so the callback still comes.
        r.error = "no canned response for " + request.url;
        return r;
    }
    HttpResult r = it->second;
    if (r.body.size() > request.maxBytes) {
        // A body of 10 bytes under a limit of 4 keeps its first 4 and is marked as too large.
        r.body.resize(request.maxBytes);
        r.sizeLimitExceeded = true;
        r.error = HttpSizeLimitError(request.maxBytes);
    }
    return r;
}

void FakeHttpClient::Poll() {
    // Collects ids because callbacks may change `pending_`. With a delay of 2, the first Poll
    // leaves 1 and the second reaches 0. Requests made by a callback are not in this batch.
    std::vector<HttpRequestId> due;
    for (auto& p : pending_)
        if (--p.pollsLeft <= 0) due.push_back(p.id);
    // Looked up again one by one: a callback may cancel a later request of this batch.
    for (HttpRequestId id : due) {
        auto it = std::find_if(pending_.begin(), pending_.end(), [&](auto& p) { return p.id == id; });
        if (it == pending_.end()) continue;
        // Moved out and erased before the callback runs, since a Get inside it may reallocate the
        // queue. Cancelling the request from its own callback therefore returns false.
        Pending p = std::move(*it);
        pending_.erase(it);
        RunHttpCallback(p.onDone, AnswerFor(p.request));
    }
}

}  // namespace engine::net
