// TimedJobs: one worker thread that runs small jobs when their delay has passed, so that the desktop
// activity can wait for a notification to fall due or let an offer "arrive" without ever blocking
// the frame loop. A job may block (a notification server that never answers holds its call until
// the call's timeout); the jobs after it wait, the game does not.
//
// A job scheduled under a key that is already waiting replaces the waiting one. Destroying the
// object drops the jobs that are not due yet and waits for the one that is running.
#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace atelier {

class TimedJobs {
public:
    using Job = std::function<void()>;

    TimedJobs();
    ~TimedJobs();
    TimedJobs(const TimedJobs&) = delete;
    TimedJobs& operator=(const TimedJobs&) = delete;

    // Any thread. A delay of zero or less runs the job as soon as the worker is free. An empty key
    // never replaces anything.
    void after(std::chrono::milliseconds delay, std::string key, Job job);
    void cancel(const std::string& key);
    // True when no job is running and none is due yet; for tests that wait for the worker to settle.
    bool idle() const;

private:
    struct Entry {
        std::chrono::steady_clock::time_point due;
        std::string key;
        Job job;
    };
    void run();
    // Under the lock: the index of the entry due first, or -1.
    int nextIndex() const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Entry> entries_;
    bool running_ = false;  // a job is being run outside the lock
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace atelier
