// ScriptedInput: input that tests and scripts play into the engine, one frame's worth at a time.
// Each queued step changes the frame's InputState; a frame without a queued step keeps the held
// pointer and touches as they were (touch phases turn stationary).
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/input.h"

namespace atelier {

class ScriptedInput {
public:
    using Step = std::function<void(InputState&)>;

    void queue(Step step) { steps_.push_back(std::move(step)); }
    bool idle() const { return steps_.empty(); }
    // The engine's input hook: applies the next step, if any.
    void apply(InputState& input, float frameTime);

    // Whole gestures at a screen point, one step a frame.
    void queueTap(Vec2 at);
    void queueDrag(Vec2 at, Vec2 delta, int frames, int button = 0);
    void queuePinch(Vec2 centre, float factor, int frames);
    void queueTwoFingerDrag(Vec2 centre, Vec2 delta, int frames);
    void queueKey(Key key);

    // Building blocks for gestures (each one frame).
    static Step pointerTo(Vec2 position);
    static Step press(Vec2 position, int button = 0);
    static Step release(Vec2 position, int button = 0);
    static Step wheel(float amount);
    static Step keyDown(Key key);
    static Step keyUp(Key key);
    static Step dropFile(std::string path);  // a file dropped onto the window
    // Touches at these positions this frame: new ids begin, known ones move, missing ones end.
    static Step touches(std::vector<Vec2> positions);
    static Step touchesEnd();

private:
    static constexpr Vec2 kFingerOffset{60, 0};  // two fingers sit this far either side of the centre
    std::deque<Step> steps_;
    float frameTime_ = 1 / 60.f;
};

}  // namespace atelier
