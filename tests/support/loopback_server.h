// Tiny HTTP servers on 127.0.0.1 for the tests of fetches and the internet check: nothing leaves the machine.
#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace atelier::testing {

// Answers one connection per reply, in order, then stops listening. Each answer closes its
// connection. The thread also stops when the server is destroyed, whatever is left to serve.
class LoopbackServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
    };

    explicit LoopbackServer(std::vector<Reply> replies);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path = "/") const;
    std::vector<std::string> requestLines() const;  // "GET /data HTTP/1.1", in the order received

private:
    void serve(std::vector<Reply> replies);
    bool waitReadable(int fd) const;

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requestLines_;
    std::thread thread_;
};

// Listens, but never accepts nor answers: a connection succeeds (the kernel completes it) and then
// hangs, like a server that stopped responding.
class SilentListener {
public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    int port() const { return port_; }

private:
    int listener_ = -1;
    int port_ = 0;
};

// A loopback port with nothing listening on it.
int closedPort();

}  // namespace atelier::testing
