/*
 * Answers HTTP requests from a table of routes. The constructor binds a port and starts the accept
 * thread; AcceptLoop gives each connection a thread of its own, where Serve reads one request,
 * counts it, copies the matching route and sends it. One mutex guards the routes, the counts and
 * the list of connection threads, while the stop flag and the request total are atomic. Socket
 * waits last at most 50 ms, so both loops soon notice Stop or the deadline.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace woodhew_test {
namespace {

// Ends the reading of a request whose header never finishes. It is tested before each read, so the
// text can pass it by just under one buffer.
constexpr size_t kMaxRequestBytes = 64 * 1024;
// Counts connections over the server's whole life, not at one moment: finished threads stay in the
// list until Stop joins them. A 65th connection is closed without an answer.
constexpr size_t kMaxConnections = 64;

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

void SendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // send may take only part of the data, hence the loop. Without MSG_NOSIGNAL, writing to a
        // client that has closed would raise SIGPIPE and end the test process.
        ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0) return;  // the client went away (it may have given up on purpose)
        data.remove_prefix(static_cast<size_t>(n));
    }
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char above 127 can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Searches a lower-cased copy but cuts the value from the original, so its case survives; both
// have the same length, so positions match. The leading line break in the key keeps it from
// matching inside another header's name. A missing header gives an empty string.
std::string HeaderValue(const std::string& request, const std::string& name) {
    std::string lower = Lower(request);
    std::string key = "\r\n" + Lower(name) + ":";
    size_t at = lower.find(key);
    if (at == std::string::npos) return {};
    size_t start = at + key.size();
    size_t end = request.find("\r\n", start);
    std::string value = request.substr(start, end - start);
    // For a value of spaces only, the search gives npos and the whole value is erased.
    value.erase(0, value.find_first_not_of(' '));
    return value;
}

}  // namespace

LocalHttpServer::LocalHttpServer() : deadline_(std::chrono::steady_clock::now() + kLifetime) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) throw std::runtime_error("socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, so tests can run side by side; getsockname below
    // reads back which one it was.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    // A constructor that throws gets no destructor call, so the failure branch closes the socket
    // itself.
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 16) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("could not listen on 127.0.0.1");
    }
    port_ = ntohs(addr.sin_port);
    // Started last, because the loop uses the socket at once.
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() { Stop(); }

void LocalHttpServer::Stop() {
    {
        // The flag is set under the mutex so that a stalled Serve cannot test it, miss the
        // notification and then sleep its full time.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    stopped_.notify_all();
    // The acceptor must end first; after that no connection thread can be added. The joinable test
    // lets the destructor call Stop again after an explicit one.
    if (acceptor_.joinable()) acceptor_.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(mutex_);
        // Taken out of the list so the joins run without the mutex, which Serve needs in order to
        // finish.
        connections.swap(connections_);
    }
    for (auto& t : connections) t.join();
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
}

// Passing the deadline only ends the loops; joining the threads and closing the listening socket
// is left to Stop.
bool LocalHttpServer::Stopping() const { return stop_ || std::chrono::steady_clock::now() >= deadline_; }

LocalHttpServer::Route LocalHttpServer::Route::File(const std::string& path, int status) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream body;
    body << in.rdbuf();
    return Route{status, body.str()};
}

void LocalHttpServer::Add(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    // Replaces an existing route. A request that has already copied the old one still answers with
    // it.
    routes_[path] = std::move(route);
}

void LocalHttpServer::Remove(const std::string& path) {
    std::lock_guard lock(mutex_);
    routes_.erase(path);
}

std::string LocalHttpServer::Host() const { return "127.0.0.1:" + std::to_string(port_); }

int LocalHttpServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
}

std::map<std::string, int> LocalHttpServer::RequestCounts() const {
    std::lock_guard lock(mutex_);
    return counts_;
}

std::string LocalHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LocalHttpServer::AcceptLoop() {
    while (!Stopping()) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        // Held while the thread is added, so a new Serve may wait briefly when it first needs the
        // mutex.
        std::lock_guard lock(mutex_);
        if (connections_.size() >= kMaxConnections) {
            ::close(fd);
            continue;
        }
        connections_.emplace_back([this, fd] { Serve(fd); });
    }
}

void LocalHttpServer::Serve(int fd) {
    std::string request;
    char buf[4096];
    // A header can arrive in pieces, so reading goes on until the blank line; a request body is
    // not waited for. Text cut short by a close or a stop is still counted and answered.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequestBytes && !Stopping()) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
    }
    ++requests_;
    // "GET /a HTTP/1.1" has its spaces at 3 and 6, so the path is the 2 characters from 4, "/a". A
    // query string stays part of the path. With fewer than two spaces the path is empty.
    size_t sp1 = request.find(' ');
    size_t sp2 = sp1 == std::string::npos ? sp1 : request.find(' ', sp1 + 1);
    std::string path = sp2 == std::string::npos ? "" : request.substr(sp1 + 1, sp2 - sp1 - 1);

    Route route{404, "not found"};
    {
        std::lock_guard lock(mutex_);
        ++counts_[path];
        // Copied, so the stall and the sending run without the mutex while a test changes the
        // routes.
        if (auto it = routes_.find(path); it != routes_.end()) route = it->second;
    }
    if (route.stallMs > 0) {
        std::unique_lock lock(mutex_);
        // The wait releases the mutex and ends early only on Stop, not at the deadline; the answer
        // is sent either way.
        stopped_.wait_for(lock, std::chrono::milliseconds(route.stallMs), [this] { return stop_.load(); });
    }
    if (!route.echoHeader.empty()) route.body = HeaderValue(request, route.echoHeader);

    std::string head = "HTTP/1.1 " + std::to_string(route.status) + " " + Reason(route.status) + "\r\n" +
                       "Content-Type: text/plain\r\nConnection: close\r\n";
    if (route.chunked) {
        SendAll(fd, head + "Transfer-Encoding: chunked\r\n\r\n");
        // A body of 2500 bytes goes out as 1000, 1000 and 500, with the hexadecimal sizes 3e8, 3e8
        // and 1f4. An empty body sends just the closing zero chunk.
        for (size_t at = 0; at < route.body.size(); at += 1000) {
            std::string_view part = std::string_view(route.body).substr(at, 1000);
            char size[16];
            std::snprintf(size, sizeof size, "%zx\r\n", part.size());
            SendAll(fd, std::string(size) + std::string(part) + "\r\n");
        }
        SendAll(fd, "0\r\n\r\n");
    } else {
        SendAll(fd, head + "Content-Length: " + std::to_string(route.body.size()) + "\r\n\r\n" + route.body);
    }
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

}  // namespace woodhew_test
