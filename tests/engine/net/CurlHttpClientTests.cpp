/*
 * Drives a real CurlHttpClient against a local HTTP server on the loopback interface. A test adds
 * routes to the server, starts requests with Get and then calls Poll in a loop, because results
 * are handed to callbacks only from there. The waiting helpers put a time limit on that loop.
 * Apart from plain transfers, the tests cover timeouts, size limits, cancelling, destruction,
 * refused addresses and callbacks that throw or start further requests.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <thread>

#include "support/LocalHttpServer.h"
#include "engine/core/Log.h"
#include "engine/net/CurlHttpClient.h"

using namespace std::chrono_literals;
using engine::net::CurlHttpClient;
using engine::net::HttpRequest;
using engine::net::HttpResult;
using woodhew_test::LocalHttpServer;

namespace {

// Bounded: a broken client fails the test instead of hanging it.
template <class Done>
bool PollUntil(engine::net::IHttpClient& client, Done done, std::chrono::milliseconds limit = 10s) {
    // The steady clock keeps the limit right even if the system time is changed during the wait.
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end) {
        client.Poll();
        std::this_thread::sleep_for(2ms);
    }
    // Asks once more, so a callback that ran in the last Poll before the deadline still counts as
    // success.
    return done();
}

// Polls for the whole span without an early exit. Tests use it to show that a callback does not
// come, which needs time for it to have come.
void PollFor(engine::net::IHttpClient& client, std::chrono::milliseconds span) {
    auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
        client.Poll();
        std::this_thread::sleep_for(2ms);
    }
}

// The default timeout of 5 s is shorter than PollUntil's 10 s, so a stuck transfer is reported by
// the client as a timed out result before the waiting loop gives up.
HttpRequest Request(std::string url, double timeoutSeconds = 5.0) {
    HttpRequest r;
    r.url = std::move(url);
    r.timeoutSeconds = timeoutSeconds;
    return r;
}

// A port on which nothing listens: bound, then closed again.
int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port stays 0 and bind lets the system pick a free one. getsockname then
    // overwrites addr with the port that was chosen.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

class CurlHttpClientTest : public ::testing::Test {
protected:
    // Runs once before the first fixture object is built, so the variables are gone before this
    // suite creates a client.
    static void SetUpTestSuite() {
        // Loopback only: a proxy from the environment must not see these requests.
        for (const char* v : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(v);
    }

    // Runs one request to the end and hands back its result.
    HttpResult Fetch(HttpRequest request) {
        std::optional<HttpResult> result;
        client.Get(std::move(request), [&](const HttpResult& r) { result = r; });
        EXPECT_TRUE(PollUntil(client, [&] { return result.has_value(); }));
        // If the wait failed, the expectation above has already recorded it, and the empty result
        // lets the test carry on without reading an unset optional.
        return result.value_or(HttpResult{});
    }

    // Declared before the client, so it is destroyed after it: the server is still there while the
    // client drops whatever is pending.
    LocalHttpServer server;
    CurlHttpClient client;
};

// The 100 ms sleep gives the transfer time to finish on its own, yet the result must stay empty
// and the request must count as pending until Poll runs. The stored thread id then shows that the
// callback ran on the thread that called Poll.
TEST_F(CurlHttpClientTest, BodyArrivesOnlyFromPollOnThePollingThread) {
    server.Add("/hello", {200, "hello, world"});
    std::optional<HttpResult> result;
    std::thread::id callbackThread;
    client.Get(Request(server.Url("/hello")), [&](const HttpResult& r) {
        result = r;
        callbackThread = std::this_thread::get_id();
    });
    EXPECT_EQ(client.PendingCount(), 1u);
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(result) << "a callback ran without Poll";

    // An assertion rather than an expectation, because the lines below dereference the result.
    ASSERT_TRUE(PollUntil(client, [&] { return result.has_value(); }));
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_TRUE(result->Succeeded()) << result->error;
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->Text(), "hello, world");
    EXPECT_EQ(result->url, server.Url("/hello"));
    EXPECT_FALSE(result->timedOut);
    EXPECT_FALSE(result->sizeLimitExceeded);
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(CurlHttpClientTest, SendsTheRequestHeaders) {
    LocalHttpServer::Route echo;
    // The route answers with the value of this request header as its body, so reading back 42
    // proves that the header was sent.
    echo.echoHeader = "X-Woodhew-Probe";
    server.Add("/echo", echo);
    HttpRequest request = Request(server.Url("/echo"));
    request.headers = {{"X-Woodhew-Probe", "42"}};
    EXPECT_EQ(Fetch(request).Text(), "42");
}

// An error status is a failure, but the status and body still reach the caller, and the error text
// contains the status number. No route is added for /missing, so its 404 and body come from the
// server itself.
TEST_F(CurlHttpClientTest, ErrorStatusFailsButKeepsTheBody) {
    server.Add("/broken", {500, "oops"});
    struct Case {
        const char* path;
        int status;
        const char* body;
    };
    for (const Case& c : {Case{"/missing", 404, "not found"}, Case{"/broken", 500, "oops"}}) {
        SCOPED_TRACE(c.path);
        HttpResult r = Fetch(Request(server.Url(c.path)));
        EXPECT_FALSE(r.Succeeded());
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.Text(), c.body);
        EXPECT_NE(r.error.find(std::to_string(c.status)), std::string::npos) << r.error;
        EXPECT_FALSE(r.timedOut);
    }
}

TEST_F(CurlHttpClientTest, SilentServerTimesOut) {
    LocalHttpServer::Route stall;
    // The server stays silent for 5 s while the request allows 0.3 s, so the client's timeout has
    // to end the transfer.
    stall.stallMs = 5000;
    server.Add("/stall", stall);
    HttpResult r = Fetch(Request(server.Url("/stall"), 0.3));
    EXPECT_TRUE(r.timedOut);
    EXPECT_FALSE(r.Succeeded());
    EXPECT_FALSE(r.error.empty());
    EXPECT_FALSE(r.sizeLimitExceeded);
}

// The limit is inclusive: 1000 bytes with a limit of 1000 succeed, 5000 fail. Chunked bodies
// announce no total length, so there the excess can only be noticed while data arrives.
TEST_F(CurlHttpClientTest, BodyOverTheSizeLimitFails) {
    struct Case {
        const char* name;
        bool chunked;
        size_t bodySize;
        size_t maxBytes;
        bool exceeded;
    };
    const Case cases[] = {
        {"announced length over the limit", false, 5000, 1000, true},
        {"chunked body over the limit", true, 5000, 1000, true},
        {"announced length at the limit", false, 1000, 1000, false},
        {"chunked body at the limit", true, 1000, 1000, false},
        {"empty body with no room", false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case its own path, /0 to /4. The subtraction yields the index only because c
        // is a reference into the array and not a copy.
        std::string path = "/" + std::to_string(&c - cases);
        LocalHttpServer::Route route;
        route.body = std::string(c.bodySize, 'x');
        route.chunked = c.chunked;
        server.Add(path, route);
        HttpRequest request = Request(server.Url(path));
        request.maxBytes = c.maxBytes;
        HttpResult r = Fetch(request);
        EXPECT_EQ(r.sizeLimitExceeded, c.exceeded);
        EXPECT_EQ(r.Succeeded(), !c.exceeded) << r.error;
        // Holds for failed requests too: a body that broke the limit must not be handed over
        // beyond it.
        EXPECT_LE(r.body.size(), c.maxBytes);
        if (!c.exceeded) {
            EXPECT_EQ(r.body.size(), c.bodySize);
        }
    }
}

// The second Cancel returns false because the first already removed the request. Polling then goes
// on for 500 ms, past the server's 300 ms delay, so a late answer would have been seen.
TEST_F(CurlHttpClientTest, CancelledRequestNeverCallsBack) {
    LocalHttpServer::Route stall;
    stall.stallMs = 300;
    server.Add("/stall", stall);
    bool called = false;
    auto id = client.Get(Request(server.Url("/stall")), [&](const HttpResult&) { called = true; });
    client.Poll();
    EXPECT_TRUE(client.Cancel(id));
    EXPECT_FALSE(client.Cancel(id));
    EXPECT_EQ(client.PendingCount(), 0u);
    PollFor(client, 500ms);
    EXPECT_FALSE(called);
}

TEST_F(CurlHttpClientTest, DestroyingTheClientDropsPendingRequests) {
    LocalHttpServer::Route stall;
    stall.stallMs = 5000;
    server.Add("/stall", stall);
    // Lives outside the inner block, so the callback's reference is still valid if the client's
    // destructor wrongly calls it.
    bool called = false;
    {
        CurlHttpClient shortLived;
        shortLived.Get(Request(server.Url("/stall")), [&](const HttpResult&) { called = true; });
        PollFor(shortLived, 50ms);
    }
    EXPECT_FALSE(called);
}

TEST_F(CurlHttpClientTest, RefusedConnectionIsAnError) {
    HttpResult r = Fetch(Request("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"));
    EXPECT_FALSE(r.Succeeded());
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
    EXPECT_FALSE(r.timedOut);
}

// An address that is refused straight away must still report through Poll, so callers never have
// their callback run while they are inside Get.
TEST_F(CurlHttpClientTest, OnlyWebAddressesAreFetchedAndFailuresStillComeFromPoll) {
    for (std::string url : {"file:///etc/hostname", "ftp://127.0.0.1/", "gopher://127.0.0.1/", ""}) {
        SCOPED_TRACE(url);
        std::optional<HttpResult> result;
        client.Get(Request(url), [&](const HttpResult& r) { result = r; });
        EXPECT_FALSE(result) << "failure reported inside Get";
        ASSERT_TRUE(PollUntil(client, [&] { return result.has_value(); }));
        EXPECT_FALSE(result->Succeeded());
        EXPECT_TRUE(result->body.empty());
    }
}

TEST_F(CurlHttpClientTest, ThrowingCallbackIsLoggedAndTheOthersStillRun) {
    server.Add("/a", {200, "a"});
    server.Add("/b", {200, "b"});
    // Must exist before the callbacks run, or it would miss the logged error.
    engine::LogCapture log;
    int done = 0;
    client.Get(Request(server.Url("/a")), [&](const HttpResult&) {
        // Counted before the throw, so done reaches 2 in whichever order the two requests finish.
        // An exception that escaped Poll would end the test here instead of being logged.
        ++done;
        throw std::runtime_error("handler broke");
    });
    client.Get(Request(server.Url("/b")), [&](const HttpResult&) { ++done; });
    ASSERT_TRUE(PollUntil(client, [&] { return done == 2; }));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "handler broke"));
}

TEST_F(CurlHttpClientTest, CallbackCanStartTheNextRequest) {
    server.Add("/first", {200, "1"});
    server.Add("/second", {200, "2"});
    std::string seen;
    client.Get(Request(server.Url("/first")), [&](const HttpResult& r) {
        seen += r.Text();
        // Calls Get while Poll is still delivering the first result. The second request exists
        // only after the first has answered, which makes the order of "12" certain.
        client.Get(Request(server.Url("/second")), [&](const HttpResult& r2) { seen += r2.Text(); });
    });
    ASSERT_TRUE(PollUntil(client, [&] { return seen.size() == 2; }));
    EXPECT_EQ(seen, "12");
    EXPECT_EQ(server.RequestCount(), 2);
}

}  // namespace
