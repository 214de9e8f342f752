// Animator: runs an AnimatorController on its object. Game code sets parameters ("Start" = 1)
// and the state machine follows: each animation phase first takes the first transition that holds
// (the current state's own, then those from any state, skipping any that leads to the current
// state), entering the new state at its start; then it advances the state and writes its clip's
// pose. Clip events fire as on an AnimationPlayer, on this object's components. A one-shot state
// that reached its end holds its last pose until a transition leaves it.
//
// While its object is inactive an animator stands still; it keeps its state, the time in it and
// its parameters, and goes on from them when the object is active again.
//
// Parameter names the controller lacks are logged once and read as 0 / false.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/clip_pose.h"
#include "engine/anim/once_log.h"
#include "engine/scene/component.h"

namespace atelier {

class Animator final : public ComponentBase<Animator> {
public:
    Animator() = default;
    // A copy runs the same controller from its default state with the default parameters.
    Animator(const Animator& other);

    std::shared_ptr<AnimatorController> controller;  // a new one restarts the machine
    float speed = 1;                                 // multiplies every state's own speed

    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setTrigger(std::string_view name);  // holds until a transition consumes it
    void resetTrigger(std::string_view name);

    std::string currentStateName() const;  // empty without a controller
    bool isInState(std::string_view name) const { return currentStateName() == name; }
    // Time in the current state over its clip's length; 1 for a state without a clip.
    float stateNormalizedTime() const;
    // Enters `state` at once, `normalizedTime` into its clip. Unknown states are logged.
    void play(std::string_view state, float normalizedTime = 0);

protected:
    bool animates() const override { return true; }
    void animate(float deltaTime) override;

private:
    // The machine starts on first use, so that const queries see the controller's default state.
    void syncController() const;
    float* parameterSlot(std::string_view name, ParameterType wanted) const;
    float readParameter(std::string_view name, ParameterType wanted) const;
    void enter(int state, float normalizedTime) const;
    bool transitionHolds(const AnimatorTransition& transition) const;
    bool conditionHolds(const AnimatorCondition& condition) const;
    void takeTransition();
    void advanceState(float deltaTime);

    mutable std::shared_ptr<AnimatorController> running_;
    mutable std::vector<float> values_;  // by parameter index; ints and bools as exact floats
    mutable int current_ = -1;
    mutable float time_ = 0;
    mutable bool startPending_ = false;
    PoseWriter poses_;
    mutable WarnOnce warnings_;
};

}  // namespace atelier
