/*
 * Serves canned HTTP replies to tests from a background thread. The constructor binds and listens
 * before it starts the thread, so the port and url can be used as soon as it returns. The thread
 * takes one connection per reply, notes the request's first line under the mutex and sends the
 * answer. The destructor raises the stop flag, which the thread sees between two polls, and joins
 * it before closing the listener.
 */
#include "support/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "engine/core/text.h"

namespace atelier::testing {
namespace {

// How often the serving thread looks at its stop flag while nothing happens.
constexpr int kPollMs = 50;

// A socket bound to 127.0.0.1 on a port the kernel picks; `port` receives it.
int bindLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    // bind resolves port 0 to a free port, and getsockname writes that choice back into address,
    // in network byte order.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("bind failed");
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Clients go by the number; the phrase just completes the status line, so a code without an entry
// gets a filler word.
std::string reasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

// send may take only part of the data, hence the loop. An error ends it quietly, as a client may
// hang up early, and MSG_NOSIGNAL turns the SIGPIPE that would kill the test program into such an
// error.
void sendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

LoopbackServer::LoopbackServer(std::vector<Reply> replies) {
    listener_ = bindLoopback(port_);
    if (::listen(listener_, 8) != 0) throw std::runtime_error("listen failed");
    thread_ = std::thread([this, replies = std::move(replies)]() mutable { serve(std::move(replies)); });
}

LoopbackServer::~LoopbackServer() {
    stop_ = true;
    // Joined before the close below, because the thread may still be polling or accepting on the
    // listener.
    thread_.join();
    ::close(listener_);
}

std::string LoopbackServer::url(const std::string& path) const {
    return str("http://127.0.0.1:", port_, path);
}

// Returns a copy made under the lock, since the serving thread may be appending meanwhile.
std::vector<std::string> LoopbackServer::requestLines() const {
    std::lock_guard lock(mutex_);
    return requestLines_;
}

// Waits in slices of kPollMs, so a stop is noticed within about 50 ms. A poll result of 0 is a
// timeout and loops; a stop or a poll error gives false.
bool LoopbackServer::waitReadable(int fd) const {
    pollfd entry{fd, POLLIN, 0};
    while (!stop_) {
        int ready = ::poll(&entry, 1, kPollMs);
        if (ready > 0) return true;
        if (ready < 0) return false;
    }
    return false;
}

void LoopbackServer::serve(std::vector<Reply> replies) {
    for (const Reply& reply : replies) {
        if (!waitReadable(listener_)) return;
        int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) return;
        std::string request;
        char buffer[4096];
        // The header may arrive in pieces, so reading goes on until its closing blank line. A
        // hang-up or a stop ends the loop with whatever has come so far.
        while (request.find("\r\n\r\n") == std::string::npos && waitReadable(connection)) {
            ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        // Without a line break find gives npos and substr keeps the whole text, so an empty
        // request is recorded as an empty line.
        std::string line = request.substr(0, request.find("\r\n"));
        {
            // Recorded before the answer goes out: a test that has its answer also finds its
            // request in requestLines().
            std::lock_guard lock(mutex_);
            requestLines_.push_back(line);
        }
        std::string answer = str("HTTP/1.1 ", reply.status, " ", reasonPhrase(reply.status),
                                 "\r\nContent-Length: ", static_cast<long long>(reply.body.size()),
                                 "\r\nConnection: close\r\n\r\n");
        // A HEAD answer still announces the body's length but leaves the body out, as HTTP has it.
        if (!startsWith(line, "HEAD ")) answer += reply.body;
        sendAll(connection, answer);
        ::close(connection);
    }
}

SilentListener::SilentListener() {
    listener_ = bindLoopback(port_);
    if (::listen(listener_, 8) != 0) throw std::runtime_error("listen failed");
}

SilentListener::~SilentListener() {
    ::close(listener_);
}

int closedPort() {
    int port = 0;
    ::close(bindLoopback(port));
    return port;
}

}  // namespace atelier::testing
