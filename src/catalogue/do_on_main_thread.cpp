#include "catalogue/do_on_main_thread.h"

namespace atelier {

void DoOnMainThread::drain() {
    while (!ExecuteOnMainThread.empty()) {
        // Taken out before it runs: an action may queue more, which this drain runs too.
        std::function<void()> action = std::move(ExecuteOnMainThread.front());
        ExecuteOnMainThread.pop_front();
        if (action) action();
    }
}

}  // namespace atelier
