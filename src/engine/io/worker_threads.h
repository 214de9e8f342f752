// WorkerThreads: the threads that run URL fetches. A fetch's thread may outlive the object that
// started it, so the threads are owned here and joined at program exit; a transfer still running
// then sees stopping() and aborts instead of keeping the process alive until its timeout.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace atelier {

class WorkerThreads {
public:
    static WorkerThreads& instance();

    // False (with the reason logged) when no thread could be started; the job did not run then.
    bool launch(std::function<void()> job);
    bool stopping() const { return stopping_.load(std::memory_order_relaxed); }

    WorkerThreads();
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    void joinFinished();

    std::mutex mutex_;
    std::vector<Worker> workers_;
    std::atomic<bool> stopping_{false};
};

}  // namespace atelier
