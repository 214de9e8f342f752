/*
 * Hands messages between threads: post and drain take the same mutex, and drain swaps the whole
 * batch out, keeping the lock brief.
 */
#include "engine/bridge/message_queue.h"

namespace atelier {

void MessageQueue::post(NativeMessage message) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(message));
}

std::vector<NativeMessage> MessageQueue::drain() {
    std::vector<NativeMessage> drained;
    std::lock_guard lock(mutex_);
    drained.swap(pending_);
    return drained;
}

}  // namespace atelier
