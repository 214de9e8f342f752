#include "engine/io/worker_threads.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace atelier {

WorkerThreads& WorkerThreads::instance() {
    static WorkerThreads threads;
    return threads;
}

WorkerThreads::WorkerThreads() {
    // Touching the log first makes its state outlive this object, which is destroyed in reverse
    // order of construction at exit: a worker may still log while it is being joined.
    log::level();
}

WorkerThreads::~WorkerThreads() {
    stopping_ = true;
    std::lock_guard lock(mutex_);
    for (Worker& worker : workers_)
        worker.thread.join();
}

bool WorkerThreads::launch(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    joinFinished();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    try {
        std::thread thread([job = std::move(job), finished]() mutable {
            job();
            job = nullptr;
            finished->store(true, std::memory_order_release);
        });
        workers_.push_back(Worker{std::move(thread), std::move(finished)});
        return true;
    } catch (const std::system_error& failure) {
        log::warn(str("io: cannot start a worker thread: ", failure.what()));
        return false;
    }
}

void WorkerThreads::joinFinished() {
    std::erase_if(workers_, [](Worker& worker) {
        if (!worker.finished->load(std::memory_order_acquire)) return false;
        worker.thread.join();
        return true;
    });
}

}  // namespace atelier
