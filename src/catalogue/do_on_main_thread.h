// DoOnMainThread: the queue of actions that the wallet defers to the next frame (the balance's
// preference write and label, the bought-items list). Its component drains the queue in its
// per-frame step, running actions first in first out, also the ones queued while it drains. One
// instance must be in the scene for the whole run, or the balance is never stored nor shown.
#pragma once
#include <deque>
#include <functional>

#include "engine/scene/component.h"

namespace atelier {

class DoOnMainThread final : public ComponentBase<DoOnMainThread> {
public:
    static inline std::deque<std::function<void()>> ExecuteOnMainThread;

    static void drain();
    static void reset() { ExecuteOnMainThread.clear(); }

protected:
    void update() override { drain(); }
};

}  // namespace atelier
