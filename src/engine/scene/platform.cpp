#include "engine/scene/platform.h"

#include "engine/io/worker_threads.h"

namespace atelier {

void Platform::runInBackground(std::function<void()> job) {
    // launch() leaves the job untouched when it fails, so it can still run here.
    auto shared = std::make_shared<std::function<void()>>(std::move(job));
    if (!WorkerThreads::instance().launch([shared] { (*shared)(); })) (*shared)();
}

}  // namespace atelier
