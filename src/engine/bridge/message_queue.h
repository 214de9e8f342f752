// MessageQueue: answers from the native side, waiting for the main thread. The native side may post
// from any thread; the engine drains the queue once a frame and delivers each message as a call
// of `method` on the active scene object named `object`.
#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace atelier {

struct NativeMessage {
    std::string object;               // scene object name, e.g. "TellmaroCMS"
    std::string method;               // e.g. "RewardFinished"
    std::optional<std::string> text;  // the one text argument; none for methods without one
};

class MessageQueue {
public:
    void post(NativeMessage message);  // any thread
    // Everything posted so far, oldest first; the queue is empty afterwards. Messages posted while
    // a drained batch is being delivered wait for the next drain.
    std::vector<NativeMessage> drain();

private:
    std::mutex mutex_;
    std::vector<NativeMessage> pending_;
};

}  // namespace atelier
