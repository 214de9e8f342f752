/*
 * Runs libcurl transfers on worker threads and hands their results to whoever polls. A fetch and
 * its worker share one State, which the worker fills and then publishes by setting its done flag;
 * accessors look at that flag before touching the results. A probe follows the same pattern with a
 * single yes or no. Both build their transfers with newHandle and run them with perform, and both
 * are cut short once WorkerThreads is stopping.
 */
#include "engine/io/url_fetch.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/worker_threads.h"

namespace atelier {

struct UrlFetch::State {
    std::string url;
    std::chrono::milliseconds timeout{0};

    // Stored with release and loaded with acquire, so a thread that sees true also sees the
    // results written before it. The mutex and condition variable serve only wait().
    std::atomic<bool> done{false};
    std::mutex mutex;
    std::condition_variable finished;

    // Written by the worker before `done` turns true, read-only afterwards.
    bool succeeded = false;
    std::vector<std::uint8_t> bytes;
    std::string text;
    std::string error;
};

namespace {

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

struct Transfer {
    bool ok = false;
    long status = 0;
    std::string error;
};

// libcurl 7.84 and later make this call thread-safe, but the function-local static also keeps the
// process to a single initialisation whatever version is installed. The starts below call it on the
// caller's thread before the worker threads exist: its TLS library registers its own clean-up at
// exit then, and clean-ups run in reverse order, so that library is torn down only after the
// workers were joined (a worker that ends after it would crash freeing its thread's TLS state).
bool curlReady() {
    // A failed initialisation is remembered too: later calls return false without trying again.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// libcurl hands over the body piece by piece and reuses its buffer, so each piece is copied.
// Returning any other count than was offered would make libcurl fail the transfer.
std::size_t appendBytes(char* data, std::size_t size, std::size_t count, void* target) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(target);
    bytes->insert(bytes->end(), data, data + size * count);
    return size * count;
}

// A non-zero result makes libcurl abort, so program exit need not wait for a slow server or the
// full timeout.
int abortAtExit(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return WorkerThreads::instance().stopping() ? 1 : 0;
}

// Settings shared by fetches and probes. No signals: the transfer runs off the main thread, and
// libcurl's signal-based DNS timeout is not safe there.
CurlHandle newHandle(const std::string& url, std::chrono::milliseconds timeout, char* errorBuffer) {
    // The handle keeps a pointer to errorBuffer, so the buffer must outlive it; callers declare
    // the buffer first, which destroys it last.
    CurlHandle curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return curl;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "file,http,https");
    // Narrower than the line above: a file URL may be asked for directly, but a web server's
    // redirect cannot lead to a local file.
    curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, errorBuffer);
    // libcurl calls the progress function only when progress is switched on, so abortAtExit
    // depends on this.
    curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, &abortAtExit);
    return curl;
}

Transfer perform(CURL* curl, const char* errorBuffer) {
    CURLcode code = curl_easy_perform(curl);
    Transfer result;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    result.ok = code == CURLE_OK;
    // The buffer can stay empty on failure; the general text for the code then fills in.
    if (!result.ok) result.error = *errorBuffer ? errorBuffer : curl_easy_strerror(code);
    return result;
}

Transfer fetchInto(const std::string& url, std::chrono::milliseconds timeout,
                   std::vector<std::uint8_t>& bytes) {
    if (!curlReady()) return {false, 0, "libcurl could not be initialised"};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CurlHandle curl = newHandle(url, timeout, errorBuffer);
    if (!curl) return {false, 0, "libcurl could not create a transfer"};
    // Turns a status of 400 or above into a failed transfer, so an error page is not delivered as
    // the file's content.
    curl_easy_setopt(curl.get(), CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &appendBytes);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &bytes);
    return perform(curl.get(), errorBuffer);
}

void finish(UrlFetch::State& state, Transfer transfer) {
    // Holding the mutex while done changes keeps wait() from checking the flag, missing the
    // notification and then sleeping for good.
    std::lock_guard lock(state.mutex);
    state.succeeded = transfer.ok;
    if (transfer.ok) {
        state.text.assign(state.bytes.begin(), state.bytes.end());
    } else {
        // Drops the part that arrived before the failure, so a failed fetch shows no bytes.
        state.bytes.clear();
        state.error = std::move(transfer.error);
    }
    state.done.store(true, std::memory_order_release);
    state.finished.notify_all();
}

// Stands in for results that may still be being written. A reference taken from it stays empty, so
// callers must ask again once the fetch is done.
const UrlFetch::State& unfinished() {
    static const UrlFetch::State empty;
    return empty;
}

}  // namespace

UrlFetch::UrlFetch(std::shared_ptr<State> state) : state_(std::move(state)) {}

std::shared_ptr<UrlFetch> UrlFetch::start(std::string url, std::chrono::milliseconds timeout) {
    auto state = std::make_shared<State>();
    state->url = std::move(url);
    state->timeout = timeout;
    curlReady();
    // The lambda holds its own share of the state, which keeps it alive when the caller drops the
    // UrlFetch early.
    bool launched = WorkerThreads::instance().launch([state] {
        std::vector<std::uint8_t> bytes;
        Transfer transfer = fetchInto(state->url, state->timeout, bytes);
        state->bytes = std::move(bytes);
        finish(*state, std::move(transfer));
    });
    // Finishing here, on the caller's thread, means isDone() turns true and wait() returns even
    // though no worker ran.
    if (!launched) finish(*state, {false, 0, "no worker thread could be started"});
    return std::make_shared<UrlFetch>(std::move(state));
}

bool UrlFetch::isDone() const {
    return state_->done.load(std::memory_order_acquire);
}

void UrlFetch::wait() {
    std::unique_lock lock(state_->mutex);
    state_->finished.wait(lock, [this] { return isDone(); });
}

bool UrlFetch::succeeded() const {
    return isDone() && state_->succeeded;
}
const std::string& UrlFetch::text() const {
    return isDone() ? state_->text : unfinished().text;
}
const std::vector<std::uint8_t>& UrlFetch::bytes() const {
    return isDone() ? state_->bytes : unfinished().bytes;
}
const std::string& UrlFetch::error() const {
    return isDone() ? state_->error : unfinished().error;
}
// Needs no done check: the address is set before the worker starts and not changed afterwards.
const std::string& UrlFetch::url() const {
    return state_->url;
}

bool isUrl(std::string_view path) {
    return path.find("://") != std::string_view::npos;
}

bool probeUrl(const std::string& url, std::chrono::milliseconds timeout) {
    const std::string lower = toLower(url);
    if (!startsWith(lower, "http://") && !startsWith(lower, "https://")) {
        log::warn(str("net: cannot probe '", url,
                      "': only http and https addresses tell whether the network answers"));
        return false;
    }
    if (!curlReady()) {
        log::warn(str("net: cannot probe '", url, "': libcurl could not be initialised"));
        return false;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CurlHandle curl = newHandle(url, timeout, errorBuffer);
    if (!curl) {
        log::warn(str("net: cannot probe '", url, "': libcurl could not create a transfer"));
        return false;
    }
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_NOBODY, 1L);
    Transfer transfer = perform(curl.get(), errorBuffer);
    if (!transfer.ok) {
        log::warn(str("net: probe of '", url, "' failed: ", transfer.error));
        return false;
    }
    // The probe does not set CURLOPT_FAILONERROR, so a 404 arrives as a successful transfer and is
    // turned down here. After redirects this is the last answer's status.
    if (transfer.status >= 400) {
        log::warn(
            str("net: probe of '", url, "' answered with status ", static_cast<long long>(transfer.status)));
        return false;
    }
    return true;
}

struct UrlProbe::State {
    std::atomic<bool> done{false};
    std::atomic<bool> reachable{false};
};

UrlProbe::UrlProbe(std::shared_ptr<State> state) : state_(std::move(state)) {}

std::shared_ptr<UrlProbe> UrlProbe::start(std::string url, std::chrono::milliseconds timeout) {
    auto state = std::make_shared<State>();
    curlReady();
    const bool launched = WorkerThreads::instance().launch([state, url = std::move(url), timeout] {
        // Must be stored before done: the release below publishes it, which is why relaxed order
        // is enough here.
        state->reachable.store(probeUrl(url, timeout), std::memory_order_relaxed);
        state->done.store(true, std::memory_order_release);
    });
    if (!launched) state->done.store(true, std::memory_order_release);  // unreachable; launch logged why
    return std::make_shared<UrlProbe>(std::move(state));
}

bool UrlProbe::isDone() const {
    return state_->done.load(std::memory_order_acquire);
}

bool UrlProbe::reachable() const {
    return isDone() && state_->reachable.load(std::memory_order_relaxed);
}

}  // namespace atelier
