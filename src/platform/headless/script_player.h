// ScriptPlayer: plays a parsed input script into a running engine, one command after the other,
// each starting when the one before it has finished. Call beforeFrame() and afterFrame() around
// every Engine::runFrame(). Commands that take no frame (clock, pointer) at the top of a script run
// in start(), before the first frame. A fault (a tap on an object that is not there or not active)
// stops the script with a message naming its line.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "platform/headless/script.h"
#include "platform/headless/scripted_input.h"

namespace atelier {

class Engine;

class ScriptPlayer {
public:
    ScriptPlayer(Engine& engine, ScriptedInput& input, SettableClock& clock,
                 std::vector<ScriptCommand> commands, bool headless);

    void start();
    void beforeFrame();
    void afterFrame();

    bool finished() const { return next_ >= commands_.size() && !busy(); }
    bool quitRequested() const { return quit_; }
    const std::optional<ScriptError>& error() const { return error_; }

private:
    bool busy() const { return waitFrames_ > 0 || waitingForInput_; }
    // Runs the next command; false when it needs frames (the caller then stops for this frame).
    bool runNext();
    bool execute(const ScriptCommand& command);
    void fail(const ScriptCommand& command, std::string message);
    void takeScreenshot(const std::string& path);  // after the frame is drawn; none headless

    Engine& engine_;
    ScriptedInput& input_;
    SettableClock& clock_;
    std::vector<ScriptCommand> commands_;
    bool headless_;
    size_t next_ = 0;
    int waitFrames_ = 0;
    bool waitingForInput_ = false;
    bool quit_ = false;
    bool quitAfterFrame_ = false;
    Vec2 pointer_{0};
    std::optional<ScriptError> error_;
};

}  // namespace atelier
