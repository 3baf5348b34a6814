/*
 * Checks that the fake HTTP client keeps the contract callers rely on: Get only queues a request,
 * and its callback runs from a later Poll. Responses are set per URL beforehand, and failures,
 * delays, size limits and cancelling can be played through without a network. The last test
 * installs the fake behind the static Http functions and then goes back to the default client.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/net/CurlHttpClient.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/net/Http.h"

using engine::net::FakeHttpClient;
using engine::net::Http;
using engine::net::HttpRequest;
using engine::net::HttpResult;

namespace {

HttpRequest Request(std::string url, size_t maxBytes = HttpRequest::kDefaultMaxBytes) {
    HttpRequest r;
    r.url = std::move(url);
    r.maxBytes = maxBytes;
    return r;
}

// A URL with no response set fails with status 0 instead of being left unanswered. The fake also
// keeps the requests in call order, failed ones included, so index 2 is the slow one.
TEST(FakeHttpClient, AnswersFromTheNextPollLikeTheRealClient) {
    FakeHttpClient fake;
    fake.SetResponse("https://cdn/config.json", 200, "{}");
    fake.SetResponse("https://cdn/missing", 404, "gone");
    fake.SetFailure("https://cdn/slow", "timed out", true);

    struct Case {
        const char* url;
        bool succeeded;
        int status;
        const char* body;
        bool timedOut;
    };
    const Case cases[] = {
        {"https://cdn/config.json", true, 200, "{}", false},
        {"https://cdn/missing", false, 404, "gone", false},
        {"https://cdn/slow", false, 0, "", true},
        {"https://cdn/never-set", false, 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::optional<HttpResult> result;
        fake.Get(Request(c.url), [&](const HttpResult& r) { result = r; });
        EXPECT_FALSE(result);
        fake.Poll();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->Succeeded(), c.succeeded) << result->error;
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(result->Text(), c.body);
        EXPECT_EQ(result->timedOut, c.timedOut);
        EXPECT_EQ(result->url, c.url);
    }
    ASSERT_EQ(fake.Requests().size(), 4u);
    EXPECT_EQ(fake.Requests()[2].url, "https://cdn/slow");
}

TEST(FakeHttpClient, HonoursTheSizeLimitDelayAndCancel) {
    FakeHttpClient fake;
    fake.SetResponse("https://cdn/big", 200, std::string(100, 'x'));
    // With a delay of 2, the first Poll answers nothing and the second delivers.
    fake.SetDelayPolls(2);

    std::optional<HttpResult> big;
    bool cancelledRan = false;
    fake.Get(Request("https://cdn/big", 10), [&](const HttpResult& r) { big = r; });
    auto cancelled = fake.Get(Request("https://cdn/big"), [&](const HttpResult&) { cancelledRan = true; });
    EXPECT_TRUE(fake.Cancel(cancelled));
    EXPECT_FALSE(fake.Cancel(cancelled));

    fake.Poll();
    EXPECT_FALSE(big) << "answered before its delay";
    fake.Poll();
    ASSERT_TRUE(big);
    EXPECT_TRUE(big->sizeLimitExceeded);
    EXPECT_FALSE(big->Succeeded());
    // The 100-byte body is cut to the 10 bytes the request allows, and the result is marked as
    // failed.
    EXPECT_EQ(big->body.size(), 10u);
    EXPECT_FALSE(cancelledRan);
    EXPECT_EQ(fake.PendingCount(), 0u);
}

TEST(FakeHttpClient, CallbackMayCancelALaterRequestOfTheSameFrame) {
    FakeHttpClient fake;
    fake.SetResponse("https://cdn/a", 200, "a");
    // Captured by reference and filled in only after the first Get. That works because the
    // callback reads it during Poll, when the second id is known.
    engine::net::HttpRequestId second = 0;
    bool secondRan = false;
    fake.Get(Request("https://cdn/a"), [&](const HttpResult&) { EXPECT_TRUE(fake.Cancel(second)); });
    second = fake.Get(Request("https://cdn/a"), [&](const HttpResult&) { secondRan = true; });
    // Both requests are due in this one Poll, so the cancelled one must be skipped even though
    // delivery has already begun.
    fake.Poll();
    EXPECT_FALSE(secondRan);
}

TEST(Http, CurrentClientIsReplaceableAndPolledByTheLoop) {
    auto fake = std::make_shared<FakeHttpClient>();
    fake->SetResponse("https://cdn/x", 200, "x");
    Http::SetClient(fake);
    std::optional<HttpResult> result;
    Http::Get(Request("https://cdn/x"), [&](const HttpResult& r) { result = r; });
    EXPECT_FALSE(result);
    Http::Poll();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Text(), "x");

    // With no client set, Client() must supply a curl client. The second reset leaves nothing of
    // this test in the static state.
    Http::SetClient(nullptr);
    EXPECT_NE(dynamic_cast<engine::net::CurlHttpClient*>(&Http::Client()), nullptr);
    Http::SetClient(nullptr);
}

}  // namespace
