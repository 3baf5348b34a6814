#pragma once
// A client with canned answers for tests of code that downloads: no socket is opened. Answers
// arrive from Poll() like the real client's, and the request's size limit is honoured.

#include <map>
#include <string>
#include <vector>

#include "engine/net/IHttpClient.h"

namespace engine::net {

class FakeHttpClient final : public IHttpClient {
public:
    // Every GET of exactly this URL answers with this status and body (the last one set wins).
    void SetResponse(const std::string& url, int status, std::string body);
    // Any result: a time-out, a connection error, a status with an odd body. Without an error
    // text, a status outside 2xx gets the real client's.
    void SetResponse(const std::string& url, HttpResult result);
    void SetFailure(const std::string& url, std::string error, bool timedOut = false);
    void ClearResponses() { responses_.clear(); }
    // Answers come this many Polls after the Get (1: the next Poll).
    void SetDelayPolls(int polls) { delayPolls_ = polls < 1 ? 1 : polls; }

    // Every request asked for, in order, cancelled ones included.
    const std::vector<HttpRequest>& Requests() const { return requests_; }

    HttpRequestId Get(HttpRequest request, HttpCallback onDone) override;
    bool Cancel(HttpRequestId id) override;
    void Poll() override;
    size_t PendingCount() const override { return pending_.size(); }

private:
    struct Pending {
        HttpRequestId id = 0;
        HttpRequest request;
        HttpCallback onDone;
        int pollsLeft = 1;
    };
    HttpResult AnswerFor(const HttpRequest& request) const;

    std::map<std::string, HttpResult> responses_;
    std::vector<HttpRequest> requests_;
    std::vector<Pending> pending_;
    HttpRequestId nextId_ = 1;
    int delayPolls_ = 1;
};

}  // namespace engine::net
