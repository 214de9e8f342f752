/*
 * Plays parsed script commands into the engine in step with its frames. Before a frame,
 * beforeFrame() runs commands until one needs frames to finish; after it, afterFrame() counts down
 * waits and checks whether the queued input has been used up. Commands that queue no input and set
 * no wait let the next one run before the same frame. A fault moves the position to the end of the
 * list, so nothing further runs and the player counts as finished.
 */
#include "platform/headless/script_player.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/image/image.h"
#include "engine/io/files.h"
#include "engine/scene/engine.h"
#include "engine/scene/keyboard.h"
#include "platform/headless/object_points.h"

namespace atelier {
namespace {

bool takesNoFrame(const ScriptCommand& c) {
    return c.op == ScriptOp::Clock || c.op == ScriptOp::Pointer;
}

// The parser has already checked the number, so it is read without a test; a gesture with no count
// given lasts 10 frames.
int optionalFrames(const ScriptCommand& c, size_t index) {
    return c.args.size() > index ? *parseInt(c.args[index]) : 10;
}

}  // namespace

ScriptPlayer::ScriptPlayer(Engine& engine, ScriptedInput& input, SettableClock& clock,
                           std::vector<ScriptCommand> commands, bool headless)
    : engine_(engine), input_(input), clock_(clock), commands_(std::move(commands)), headless_(headless) {}

// Stops at the first command of another kind, so a clock or pointer command further down waits its
// turn in beforeFrame().
void ScriptPlayer::start() {
    while (next_ < commands_.size() && takesNoFrame(commands_[next_]) && !error_)
        execute(commands_[next_++]);
}

// Clearing both waits as well as skipping the rest makes finished() true at once; the caller
// learns of the fault from error().
void ScriptPlayer::fail(const ScriptCommand& command, std::string message) {
    error_ = ScriptError{command.line, std::move(message)};
    log::error(error_->describe());
    next_ = commands_.size();
    waitFrames_ = 0;
    waitingForInput_ = false;
}

void ScriptPlayer::beforeFrame() {
    if (error_ || quit_) return;
    while (!busy() && next_ < commands_.size() && !quitAfterFrame_) {
        if (!runNext()) break;
    }
}

// The position moves on before the command runs, because fail() sets it to the end and a later
// increment would push it past that.
bool ScriptPlayer::runNext() {
    const ScriptCommand& command = commands_[next_++];
    return execute(command) && !busy();
}

// The quit command takes effect here, so the frame it was given in still runs in full.
void ScriptPlayer::afterFrame() {
    if (quitAfterFrame_) {
        quit_ = true;
        engine_.quit();
        return;
    }
    // "wait 3" is set before a frame and drops to 0 after the third, so the next command runs
    // before the fourth. "wait 0" never makes the player busy.
    if (waitFrames_ > 0) --waitFrames_;
    // A tap queues two steps, so the queue is empty, and the wait over, after the second frame.
    if (waitingForInput_ && input_.idle()) waitingForInput_ = false;
}

bool ScriptPlayer::execute(const ScriptCommand& c) {
    // On failure this has already stopped the script, so callers only need to return. It also
    // fails for an object that no enabled camera draws.
    auto point = [&](const std::string& name) -> std::optional<Vec2> {
        auto at = screenPointOfObject(engine_.scene(), name);
        if (!at) fail(c, str("no active object \"", name, "\""));
        return at;
    };
    const auto& a = c.args;
    switch (c.op) {
        case ScriptOp::Wait:
            waitFrames_ = *parseInt(a[0]);
            break;
        case ScriptOp::Tap:
        case ScriptOp::Press:
        case ScriptOp::Release: {
            auto at = point(a[0]);
            if (!at) return false;
            // Remembered so that a later "down" or "up", which names no object, acts at this
            // place.
            pointer_ = *at;
            if (c.op == ScriptOp::Tap) {
                input_.queueTap(*at);
            } else {
                input_.queue(c.op == ScriptOp::Press ? ScriptedInput::press(*at)
                                                     : ScriptedInput::release(*at));
            }
            waitingForInput_ = true;
            break;
        }
        case ScriptOp::Drag: {
            auto at = point(a[0]);
            if (!at) return false;
            Vec2 delta{*parseFloat(a[1]), *parseFloat(a[2])};
            const int button = a.size() > 4 ? *scriptButton(a[4]) : 0;
            input_.queueDrag(*at, delta, optionalFrames(c, 3), button);
            // The pointer ends where the drag released it, not where it began.
            pointer_ = *at + delta;
            waitingForInput_ = true;
            break;
        }
        case ScriptOp::Pinch: {
            auto at = point(a[0]);
            if (!at) return false;
            input_.queuePinch(*at, *parseFloat(a[1]), optionalFrames(c, 2));
            waitingForInput_ = true;
            break;
        }
        case ScriptOp::TwoFingerDrag: {
            auto at = point(a[0]);
            if (!at) return false;
            input_.queueTwoFingerDrag(*at, {*parseFloat(a[1]), *parseFloat(a[2])}, optionalFrames(c, 3));
            waitingForInput_ = true;
            break;
        }
        case ScriptOp::Pointer:
            // Held across frames by the input state itself, so it takes no frame of its own.
            pointer_ = {*parseFloat(a[0]), *parseFloat(a[1])};
            engine_.mutableInput().pointerPosition = Vec3(pointer_, 0);
            break;
        case ScriptOp::Down:
        case ScriptOp::Up:
            input_.queue(c.op == ScriptOp::Down ? ScriptedInput::press(pointer_)
                                                : ScriptedInput::release(pointer_));
            waitingForInput_ = true;
            break;
        case ScriptOp::Wheel:
            input_.queue(ScriptedInput::wheel(*parseFloat(a[0])));
            waitingForInput_ = true;
            break;
        case ScriptOp::Key:
            // The on-screen keyboard gets the key at once, while the game sees it as a press and a
            // release on two successive frames.
            engine_.keyboard().injectKey(a[0]);
            input_.queueKey(keyFromName(a[0]));
            waitingForInput_ = true;
            break;
        case ScriptOp::Type:
            // Queues no input step, so a following "key Return" can confirm the text before the
            // same frame.
            engine_.keyboard().injectText(a[0]);
            break;
        case ScriptOp::Clock:
            if (startsWith(a[0], "+") || startsWith(a[0], "-")) {
                clock_.advance(*parseFloat(a[0]));
            } else {
                clock_.set(*DateTime::parse(a[0]));
            }
            break;
        case ScriptOp::Pause:
        case ScriptOp::Resume:
            engine_.sendPause(c.op == ScriptOp::Pause);
            break;
        case ScriptOp::Message:
            engine_.messages().post({a[0], a[1], a[2]});
            break;
        case ScriptOp::Drop: {
            // A relative path is in the data folder, where the game writes its pictures.
            const std::filesystem::path file(a[0]);
            const std::filesystem::path where =
                file.is_absolute() ? file : engine_.paths().persistentData / file;
            input_.queue(ScriptedInput::dropFile(where.string()));
            waitingForInput_ = true;
            break;
        }
        case ScriptOp::Screenshot:
            takeScreenshot(a[0]);
            break;
        case ScriptOp::Quit:
            quitAfterFrame_ = true;
            // False ends the loop in beforeFrame(), and the flag set above keeps any commands
            // after "quit" from running.
            return false;
    }
    return !error_;
}

void ScriptPlayer::takeScreenshot(const std::string& path) {
    if (headless_) {
        log::info(str("screenshot ", path, ": the headless backend draws nothing; no file written"));
        return;
    }
    // The callback runs later, after this call has returned, so the path is copied into it; the
    // player itself must still exist by then.
    engine_.runAfterDraw([this, path] {
        auto picture = engine_.platform().captureScreen();
        if (!picture) {
            log::warn(str("screenshot ", path, ": nothing to capture"));
            return;
        }
        auto png = encodePng(*picture);
        if (files::writeBytes(path, png)) log::info(str("screenshot written to ", path));
    });
    // Holds back the next command until this frame is over, so that it cannot change the picture
    // being taken.
    waitFrames_ = 1;
}

}  // namespace atelier
