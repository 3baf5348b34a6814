/*
 * Moves HTTP GETs on a step at a time, on the thread that calls Poll. Get builds a Transfer and
 * gives its easy handle to the multi handle; it stays in `active` until Harvest finds it ended and
 * puts its result in `ready`. Deliver then swaps `ready` into `delivering` and runs the callbacks.
 * A request that cannot start goes straight to `ready`, so its callback also comes from Poll and
 * not from inside Get. Cancel searches these stages in the same order.
 */
#include "engine/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::net {
namespace {

// curl's global set-up belongs to the process, not to a client, so further clients skip it.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Zero, negative and non-finite times become the default, and long ones are capped at a day,
// 86,400,000 ms, which fits a 32-bit long. The floor of 1 matters because curl reads 0 as no
// time-out: 0.0004 s is 0.4 ms and would be cut to 0.
long TimeoutMilliseconds(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) seconds = HttpRequest::kDefaultTimeoutSeconds;
    double ms = std::min(seconds * 1000.0, 24.0 * 3600.0 * 1000.0);
    return std::max(1L, static_cast<long>(ms));
}

// One request with the curl objects it owns. curl holds raw pointers to it and to its error
// buffer, so it must not move: it is not copyable and lives behind a unique_ptr.
struct Transfer {
    HttpRequestId id = 0;
    HttpRequest request;
    HttpCallback onDone;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::vector<uint8_t> body;
    bool overLimit = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // The easy handle refers to the header list, so it goes first. It must have left the multi
        // handle by then.
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

// The body is checked against the limit before it grows, so a lying or missing Content-Length
// cannot make us allocate more than maxBytes.
size_t OnBodyData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // The body never exceeds maxBytes, so this subtraction cannot wrap, while adding the sizes
    // could. With a limit of 100 and 90 bytes stored, a chunk of 10 fits and one of 11 stops the
    // transfer.
    if (n > t->request.maxBytes - t->body.size()) {
        t->overLimit = true;
        return 0;  // curl aborts the transfer with a write error
    }
    t->body.insert(t->body.end(), data, data + n);
    return n;
}

struct Finished {
    HttpRequestId id = 0;
    HttpCallback onDone;
    HttpResult result;
};

// Takes the body out of the transfer. Status and body are filled in for failures too, so a
// timed-out result can hold part of a page.
HttpResult MakeResult(Transfer& t, CURLcode code) {
    HttpResult r;
    r.url = t.request.url;
    long status = 0;
    if (t.easy) curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    r.body = std::move(t.body);
    if (code == CURLE_OK) {
        // curl counts any complete answer as a success, a 404 included, so the status has to be
        // judged separately.
        r.error = HttpStatusError(r.status);
    } else if (t.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
        // Our own stop reaches us as a plain write error, which is why the flag is needed. The
        // curl code covers a transfer that curl itself ended for its size.
        r.sizeLimitExceeded = true;
        r.error = HttpSizeLimitError(t.request.maxBytes);
    } else {
        r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        // The buffer holds the more detailed text but may be empty; the general text for the code
        // then stands in.
        r.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
    }
    return r;
}

Finished StartFailure(HttpRequestId id, HttpRequest request, HttpCallback onDone, std::string why) {
    Finished f;
    f.id = id;
    f.onDone = std::move(onDone);
    f.result.url = std::move(request.url);
    f.result.error = std::move(why);
    return f;
}

}  // namespace

struct CurlHttpClient::Impl {
    CURLM* multi = nullptr;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> active;  // handles inside `multi`
    std::vector<Finished> ready;       // ended, waiting for the next Poll
    std::vector<Finished> delivering;  // the batch whose callbacks Poll is running now
    HttpRequestId nextId = 1;
    bool polling = false;

    // Lets curl do the work that is possible now without waiting, then collects the transfers that
    // ended.
    void Harvest() {
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // Read before the handle is removed, because removing it makes `msg` invalid.
            CURLcode code = msg->data.result;
            char* priv = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            auto* t = reinterpret_cast<Transfer*>(priv);
            curl_multi_remove_handle(multi, t->easy);
            auto it = active.find(t->id);
            if (it == active.end()) continue;
            // The result must be built before the erase, which destroys the transfer and its easy
            // handle.
            ready.push_back({t->id, std::move(t->onDone), MakeResult(*t, code)});
            active.erase(it);
        }
    }

    void Deliver() {
        // `delivering` is empty here, so the swap also empties `ready`. What a callback adds there
        // waits for the next Poll.
        delivering.swap(ready);
        // Index loop: a callback may start requests (they go to `ready`/`active`) or cancel
        // entries of this batch (their callbacks are cleared in place).
        for (size_t i = 0; i < delivering.size(); ++i) {
            HttpCallback cb = std::move(delivering[i].onDone);
            // A moved-from function has no certain state, so it is cleared explicitly. Cancel then
            // returns false for a request whose callback has begun.
            delivering[i].onDone = nullptr;
            RunHttpCallback(cb, delivering[i].result);
        }
        delivering.clear();
    }
};

CurlHttpClient::CurlHttpClient() : impl_(std::make_unique<Impl>()) {
    InitCurlOnce();
    impl_->multi = curl_multi_init();
    if (!impl_->multi) Log::Error("HTTP: libcurl could not create its multi handle");
}

CurlHttpClient::~CurlHttpClient() {
    // Easy handles must leave the multi handle before they are cleaned up, and the multi handle
    // goes last. Without a multi handle `active` is empty, since Get then fails each request.
    for (auto& [id, t] : impl_->active) curl_multi_remove_handle(impl_->multi, t->easy);
    impl_->active.clear();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

HttpRequestId CurlHttpClient::Get(HttpRequest request, HttpCallback onDone) {
    HttpRequestId id = impl_->nextId++;
    auto t = std::make_unique<Transfer>();
    t->id = id;
    // A missing multi handle takes the same failure path as a missing easy handle.
    t->easy = impl_->multi ? curl_easy_init() : nullptr;
    if (!t->easy) {
        impl_->ready.push_back(StartFailure(id, std::move(request), std::move(onDone),
                                            "could not create an HTTP transfer"));
        return id;
    }
    t->request = std::move(request);
    t->onDone = std::move(onDone);
    for (auto& [name, value] : t->request.headers)
        t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());

    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, t->request.url.c_str());
    // Only the web: no file://, no other protocols, also after a redirect.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, TimeoutMilliseconds(t->request.timeoutSeconds));
    // Lets curl refuse early when the server announces too large a body; OnBodyData covers the
    // sizes that are not announced.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->request.maxBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBodyData);
    // This pointer and the two below stay valid when the unique_ptr moves into `active`, since the
    // Transfer itself stays where it is.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<char*>(t.get()));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Woodhew");
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

    if (curl_multi_add_handle(impl_->multi, e) != CURLM_OK) {
        // Leaving the function destroys the transfer, which frees the easy handle and the headers.
        impl_->ready.push_back(StartFailure(id, std::move(t->request), std::move(t->onDone),
                                            "could not start the HTTP transfer"));
        return id;
    }
    impl_->active.emplace(id, std::move(t));
    return id;
}

bool CurlHttpClient::Cancel(HttpRequestId id) {
    if (auto it = impl_->active.find(id); it != impl_->active.end()) {
        curl_multi_remove_handle(impl_->multi, it->second->easy);
        impl_->active.erase(it);
        return true;
    }
    auto& ready = impl_->ready;
    if (auto it = std::find_if(ready.begin(), ready.end(), [&](auto& f) { return f.id == id; });
        it != ready.end()) {
        ready.erase(it);
        return true;
    }
    // Entries of the running batch are only cleared, not erased, because Deliver is walking this
    // vector by index.
    for (auto& f : impl_->delivering) {
        if (f.id == id && f.onDone) {
            f.onDone = nullptr;
            return true;
        }
    }
    return false;
}

void CurlHttpClient::Poll() {
    // A callback that polls again must not run the batch twice.
    if (impl_->polling) return;
    impl_->polling = true;
    if (!impl_->active.empty()) impl_->Harvest();
    impl_->Deliver();
    impl_->polling = false;
}

// The batch being delivered is not counted, so a callback does not see itself or its unfinished
// neighbours here.
size_t CurlHttpClient::PendingCount() const {
    return impl_->active.size() + impl_->ready.size();
}

}  // namespace engine::net
