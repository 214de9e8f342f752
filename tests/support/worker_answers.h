// Frames for answers that come from a worker thread (the internet check, a fetch): the headless
// game's frames take no real time, so the worker gets a short real pause between two frames.
#pragma once
#include <chrono>
#include <functional>
#include <thread>

#include "platform/headless/headless_game.h"

namespace atelier::testing {

// Runs frames until `done` holds or ten seconds have passed.
inline bool runUntilAnswered(HeadlessGame& game, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        game.runFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace atelier::testing
