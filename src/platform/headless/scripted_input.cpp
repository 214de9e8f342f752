/*
 * Feeds queued input into the engine one step a frame. Gestures are broken into small functions
 * that each change the InputState; apply() first ages the touches left from the frame before, then
 * runs the oldest step. Held buttons, keys and touches live in the InputState, not here, so each
 * press needs its matching release step later in the queue.
 */
#include "platform/headless/scripted_input.h"

#include <algorithm>

namespace atelier {
namespace {

// Finger ids of the scripted touches are their positions in the list of each step.
void settleTouches(InputState& input) {
    // Ended touches are removed one frame late, so the game has a whole frame in which to see the
    // end phase.
    std::erase_if(input.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : input.touches) {
        if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) {
            t.phase = TouchPhase::Stationary;
            t.deltaPosition = Vec2(0);
            t.deltaTime = 0;  // it changed on the frame before; counts up from there
        }
    }
}

}  // namespace

void ScriptedInput::apply(InputState& input, float frameTime) {
    frameTime_ = frameTime;
    // Must come before the step: run afterwards, it would turn a touch that has just begun into a
    // stationary one and remove one that has just ended.
    settleTouches(input);
    for (Touch& t : input.touches)
        t.deltaTime += frameTime;
    if (steps_.empty()) return;
    // Taken out of the queue before it runs, so a step may itself queue more steps.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    step(input);
}

void ScriptedInput::queueTap(Vec2 at) {
    queue(press(at));
    queue(release(at));
}

void ScriptedInput::queueDrag(Vec2 at, Vec2 delta, int frames, int button) {
    // A count of 0 becomes 1, so there is always a move between press and release. With 4 frames
    // and a delta of 100 the moves reach 25, 50, 75 and 100, and with the press and release the
    // drag takes six steps.
    frames = std::max(frames, 1);
    queue(press(at, button));
    for (int i = 1; i <= frames; ++i)
        queue(pointerTo(at + delta * (float(i) / float(frames))));
    queue(release(at + delta, button));
}

void ScriptedInput::queuePinch(Vec2 centre, float factor, int frames) {
    frames = std::max(frames, 1);
    queue(touches({centre - kFingerOffset, centre + kFingerOffset}));
    for (int i = 1; i <= frames; ++i) {
        // Goes evenly from 1 to the factor: a factor of 2 over 4 frames gives 1.25, 1.5, 1.75 and
        // 2, which spreads the fingers from 120 apart to 240.
        float scale = 1 + (factor - 1) * float(i) / float(frames);
        queue(touches({centre - kFingerOffset * scale, centre + kFingerOffset * scale}));
    }
    queue(touchesEnd());
}

void ScriptedInput::queueTwoFingerDrag(Vec2 centre, Vec2 delta, int frames) {
    frames = std::max(frames, 1);
    queue(touches({centre - kFingerOffset, centre + kFingerOffset}));
    for (int i = 1; i <= frames; ++i) {
        // Both fingers get the same shift, so their distance stays constant and the gesture does
        // not read as a pinch.
        Vec2 move = delta * (float(i) / float(frames));
        queue(touches({centre - kFingerOffset + move, centre + kFingerOffset + move}));
    }
    queue(touchesEnd());
}

void ScriptedInput::queueKey(Key key) {
    queue(keyDown(key));
    queue(keyUp(key));
}

ScriptedInput::Step ScriptedInput::pointerTo(Vec2 position) {
    return [position](InputState& in) { in.pointerPosition = Vec3(position, 0); };
}

// The button is used directly as an array index, so it must be in range; the held flag stays set
// until release() is played for the same button.
ScriptedInput::Step ScriptedInput::press(Vec2 position, int button) {
    return [position, button](InputState& in) {
        in.pointerPosition = Vec3(position, 0);
        in.buttonPressed[size_t(button)] = true;
        in.buttonHeld[size_t(button)] = true;
    };
}

ScriptedInput::Step ScriptedInput::release(Vec2 position, int button) {
    return [position, button](InputState& in) {
        in.pointerPosition = Vec3(position, 0);
        in.buttonReleased[size_t(button)] = true;
        in.buttonHeld[size_t(button)] = false;
    };
}

ScriptedInput::Step ScriptedInput::wheel(float amount) {
    return [amount](InputState& in) { in.wheel = amount; };
}

ScriptedInput::Step ScriptedInput::keyDown(Key key) {
    return [key](InputState& in) {
        in.keysPressed.insert(key);
        in.keysHeld.insert(key);
    };
}

ScriptedInput::Step ScriptedInput::dropFile(std::string path) {
    return [path = std::move(path)](InputState& in) { in.droppedFiles.push_back(path); };
}

ScriptedInput::Step ScriptedInput::keyUp(Key key) {
    return [key](InputState& in) {
        in.keysReleased.insert(key);
        in.keysHeld.erase(key);
    };
}

// A finger's id is its index in the list, so successive steps must keep the fingers in the same
// order or they would seem to swap places.
ScriptedInput::Step ScriptedInput::touches(std::vector<Vec2> positions) {
    return [positions](InputState& in) {
        for (size_t i = 0; i < positions.size(); ++i) {
            int id = int(i);
            auto it = std::find_if(in.touches.begin(), in.touches.end(),
                                   [id](const Touch& t) { return t.fingerId == id; });
            if (it == in.touches.end()) {
                Touch t;
                t.fingerId = id;
                t.position = positions[i];
                t.phase = TouchPhase::Began;
                t.tapCount = 1;
                in.touches.push_back(t);
                continue;
            }
            // Worked out before the position is overwritten, since it needs the old one.
            it->deltaPosition = positions[i] - it->position;
            it->position = positions[i];
            it->phase = it->deltaPosition == Vec2(0) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        // Two positions followed by a step with only one end finger 1 and leave finger 0 down.
        for (Touch& t : in.touches)
            if (t.fingerId >= int(positions.size())) t.phase = TouchPhase::Ended;
    };
}

// Only marks the touches as ended; the next apply() removes them from the list.
ScriptedInput::Step ScriptedInput::touchesEnd() {
    return [](InputState& in) {
        for (Touch& t : in.touches) {
            t.phase = TouchPhase::Ended;
            t.deltaPosition = Vec2(0);
        }
    };
}

}  // namespace atelier
