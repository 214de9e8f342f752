/*
 * Runs delayed jobs one after another on a single worker thread. after and cancel edit the shared
 * list under the mutex, while run sleeps until the earliest due time, takes that entry out and
 * calls its job with the lock released. A job may therefore call after or cancel itself.
 */
#include "platform/desktop/timed_jobs.h"

#include <algorithm>

namespace atelier {

// worker_ is the last member declared, so the mutex, list and flags exist before the thread starts
// using them.
TimedJobs::TimedJobs() : worker_([this] { run(); }) {}

TimedJobs::~TimedJobs() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        entries_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

void TimedJobs::after(std::chrono::milliseconds delay, std::string key, Job job) {
    {
        std::lock_guard lock(mutex_);
        if (!key.empty()) std::erase_if(entries_, [&](const Entry& e) { return e.key == key; });
        // The steady clock keeps delays right when the wall clock is changed.
        entries_.push_back({std::chrono::steady_clock::now() + delay, std::move(key), std::move(job)});
    }
    wake_.notify_all();
}

// No wake-up is needed: the worker wakes at the old due time, finds nothing due and looks again. A
// job already started is no longer in the list and runs to its end.
void TimedJobs::cancel(const std::string& key) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const Entry& e) { return e.key == key; });
}

bool TimedJobs::idle() const {
    std::lock_guard lock(mutex_);
    const auto now = std::chrono::steady_clock::now();
    // A running job has left the list, so the flag is checked as well.
    return !running_ &&
           std::none_of(entries_.begin(), entries_.end(), [now](const Entry& e) { return e.due <= now; });
}

int TimedJobs::nextIndex() const {
    if (entries_.empty()) return -1;
    auto first = std::min_element(entries_.begin(), entries_.end(),
                                  [](const Entry& a, const Entry& b) { return a.due < b.due; });
    return int(first - entries_.begin());
}

void TimedJobs::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        const int next = nextIndex();
        if (next < 0) {
            wake_.wait(lock);
            continue;
        }
        // A copy: after() may grow the list, and move its entries, while the worker waits. Woken
        // early by a new, earlier job or by the destructor: look again.
        const auto due = entries_[size_t(next)].due;
        if (wake_.wait_until(lock, due) != std::cv_status::timeout) continue;
        // Looked up afresh, since the list may have changed during the wait and the earlier index
        // may be stale or out of range.
        const int first = nextIndex();
        if (first < 0 || entries_[size_t(first)].due > std::chrono::steady_clock::now()) continue;
        Job job = std::move(entries_[size_t(first)].job);
        entries_.erase(entries_.begin() + first);
        // Set under the same lock as the erase, so idle cannot see a moment where the job is
        // neither listed nor running.
        running_ = true;
        lock.unlock();
        job();
        lock.lock();
        running_ = false;
    }
}

}  // namespace atelier
