// UrlFetch: reads a whole URL (file://, http://, https://) on a worker thread, for the data files
// that sit behind a URL on some platforms; the main thread polls isDone() once a frame and never
// blocks. UrlProbe is the connectivity check on a worker in the same way; probeUrl the blocking
// check it runs.
#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace atelier {

class UrlFetch {
public:
    // Starts at once. The caller may drop the result before it is done: the worker finishes on its
    // own (or is stopped at program exit) and nothing it touches goes away under it.
    static std::shared_ptr<UrlFetch> start(std::string url,
                                           std::chrono::milliseconds timeout = std::chrono::seconds(10));

    bool isDone() const;  // safe from any thread
    void wait();          // blocks until done

    // Meaningful once done; before that they read as a fetch that has not succeeded yet.
    bool succeeded() const;
    const std::string& text() const;
    const std::vector<std::uint8_t>& bytes() const;
    const std::string& error() const;  // libcurl's reason, e.g. "The requested URL returned error: 404"
    const std::string& url() const;

    // Made by start(); public only so that std::make_shared can reach it.
    struct State;
    explicit UrlFetch(std::shared_ptr<State> state);

private:
    std::shared_ptr<State> state_;
};

// True when the text names a URL rather than a plain file path.
bool isUrl(std::string_view path);

// A HEAD request that blocks until the answer or the timeout: true when the server answers with a
// status below 400. Only http and https addresses are probed: a file or any other scheme says
// nothing about the network. Failures are logged.
bool probeUrl(const std::string& url, std::chrono::milliseconds timeout);

// probeUrl on a worker thread. The caller may drop it before it is done, as with UrlFetch.
class UrlProbe {
public:
    static std::shared_ptr<UrlProbe> start(std::string url, std::chrono::milliseconds timeout);

    bool isDone() const;     // safe from any thread
    bool reachable() const;  // false until done

    struct State;
    explicit UrlProbe(std::shared_ptr<State> state);

private:
    std::shared_ptr<State> state_;
};

}  // namespace atelier
