#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 and an ephemeral port, for tests of the HTTP client and of
// whatever downloads through it. One thread accepts, one thread per connection answers and closes.
// Routes may be added, replaced and removed while it runs; it counts the requests of every path.
// It stops when destroyed, and by itself after kLifetime at the latest, so a test that forgets it
// cannot hang the run.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace woodhew_test {

class LocalHttpServer {
public:
    struct Route {
        int status = 200;
        std::string body;
        bool chunked = false;     // no Content-Length: the client learns the size as it reads
        int stallMs = 0;          // wait this long before answering (cut short by Stop)
        std::string echoHeader;   // when set, the body is the value of this request header

        // A file's bytes as the body (throws when it cannot be read).
        static Route File(const std::string& path, int status = 200);
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void Add(const std::string& path, Route route);
    void Remove(const std::string& path);
    std::string Url(std::string_view path) const;
    // "127.0.0.1:port", as a host setting.
    std::string Host() const;
    int Port() const { return port_; }
    int RequestCount() const { return requests_; }
    int RequestCount(const std::string& path) const;
    // Every requested path with its count.
    std::map<std::string, int> RequestCounts() const;
    void Stop();

    static constexpr std::chrono::seconds kLifetime{30};

private:
    void AcceptLoop();
    void Serve(int fd);
    bool Stopping() const;

    int listenFd_ = -1;
    int port_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> counts_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace woodhew_test
