/*
 * Runs a controller's state machine for one object and plays the current state's clip on it. The
 * setters, queries, play and animate all go through syncController first, which rebuilds the
 * parameter values and the current state when the public controller pointer differs from the one
 * in use. Setters only change stored values. Transitions are tested later, in animate, which then
 * moves the playhead, writes the pose and fires clip events. Parameters of all types share one
 * float array, indexed as in the controller.
 */
#include "engine/anim/animator.h"

#include "engine/anim/animation_events.h"
#include "engine/anim/clip_timeline.h"
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"

namespace atelier {
namespace {

std::string_view parameterKind(ParameterType type) {
    switch (type) {
        case ParameterType::Int:
            return "an int";
        case ParameterType::Bool:
            return "a bool";
        case ParameterType::Float:
            return "a float";
        case ParameterType::Trigger:
            return "a trigger";
    }
    return "?";
}

// A state's loop flag wins over its clip; a one-shot state holds its end pose instead of stopping.
WrapMode stateWrap(const ControllerState& state) {
    WrapMode clipWrap = state.clip ? state.clip->wrapMode : WrapMode::Once;
    bool clipLoops = clipWrap == WrapMode::Loop || clipWrap == WrapMode::PingPong;
    // The flag decides before the clip does: a Once clip with loop true gives Loop, and a PingPong
    // clip with loop false gives ClampForever. Without a flag, a PingPong clip stays PingPong.
    bool loops = state.loop.value_or(clipLoops);
    if (!loops) return WrapMode::ClampForever;
    return clipWrap == WrapMode::PingPong ? WrapMode::PingPong : WrapMode::Loop;
}

}  // namespace

// Leaves running_ null and current_ at -1, so the copy's first use sees a differing controller and
// starts it afresh. The controller itself is shared, not cloned.
Animator::Animator(const Animator& other)
    : ComponentBase<Animator>(other), controller(other.controller), speed(other.speed) {}

void Animator::syncController() const {
    // Compares pointers, so only assigning another controller restarts the machine; editing the
    // same one in place does not.
    if (running_ == controller) return;
    running_ = controller;
    values_.clear();
    // Set before the early return, so a null controller or a default state out of range leaves the
    // machine without a state, and animate then does nothing.
    current_ = -1;
    if (!running_) return;
    for (const AnimatorParameter& p : running_->parameters)
        values_.push_back(p.defaultValue);
    if (running_->defaultState >= 0 && size_t(running_->defaultState) < running_->states.size())
        enter(running_->defaultState, 0);
}

// Expects a valid state index and a non-null running_. It does not touch the parameters, which
// outlive a change of state.
void Animator::enter(int state, float normalizedTime) const {
    current_ = state;
    const auto& clip = running_->states[size_t(state)].clip;
    // Converts to seconds: 0.5 into a clip of length 2 starts at 1.
    time_ = clip ? normalizedTime * clip->length : 0;
    startPending_ = true;
}

// The pointer leads into values_, so it holds only until the next controller change rebuilds that
// vector. Use it at once.
float* Animator::parameterSlot(std::string_view name, ParameterType wanted) const {
    syncController();
    auto owner = [this] { return object().name(); };
    if (!running_) {
        warnings_.warn(str("animator on '", owner(), "' has no controller (parameter '", name, "')"));
        return nullptr;
    }
    int index = running_->findParameter(name);
    if (index < 0) {
        warnings_.warn(str("animator on '", owner(), "': controller '", running_->name,
                           "' has no parameter '", name, "'"));
        return nullptr;
    }
    ParameterType actual = running_->parameters[size_t(index)].type;
    // A mismatch is only logged and the slot is still returned: a float parameter holding 2.7,
    // read through getInteger, gives 2.
    if (actual != wanted)
        warnings_.warn(str("animator on '", owner(), "': parameter '", name, "' is ", parameterKind(actual),
                           ", used as ", parameterKind(wanted)));
    return &values_[size_t(index)];
}

float Animator::readParameter(std::string_view name, ParameterType wanted) const {
    const float* slot = parameterSlot(name, wanted);
    return slot ? *slot : 0.0f;
}

void Animator::setInteger(std::string_view name, int value) {
    if (float* slot = parameterSlot(name, ParameterType::Int)) *slot = float(value);
}
int Animator::getInteger(std::string_view name) const {
    return int(readParameter(name, ParameterType::Int));
}

void Animator::setBool(std::string_view name, bool value) {
    if (float* slot = parameterSlot(name, ParameterType::Bool)) *slot = value ? 1.0f : 0.0f;
}
bool Animator::getBool(std::string_view name) const {
    return readParameter(name, ParameterType::Bool) != 0;
}

void Animator::setFloat(std::string_view name, float value) {
    if (float* slot = parameterSlot(name, ParameterType::Float)) *slot = value;
}
float Animator::getFloat(std::string_view name) const {
    return readParameter(name, ParameterType::Float);
}

void Animator::setTrigger(std::string_view name) {
    if (float* slot = parameterSlot(name, ParameterType::Trigger)) *slot = 1;
}
void Animator::resetTrigger(std::string_view name) {
    if (float* slot = parameterSlot(name, ParameterType::Trigger)) *slot = 0;
}

std::string Animator::currentStateName() const {
    syncController();
    // current_ is non-negative only while running_ is set, because syncController resets both
    // together.
    return current_ >= 0 ? running_->states[size_t(current_)].name : std::string();
}

float Animator::stateNormalizedTime() const {
    syncController();
    if (current_ < 0) return 0;
    const auto& clip = running_->states[size_t(current_)].clip;
    // A missing or zero-length clip counts as fully played, so an exit time of 0.9 is met at once.
    return clip && clip->length > 0 ? time_ / clip->length : 1.0f;
}

void Animator::play(std::string_view state, float normalizedTime) {
    syncController();
    int index = running_ ? running_->findState(state) : -1;
    if (index < 0) {
        warnings_.warn(str("animator on '", object().name(), "' has no state '", state, "'"));
        return;
    }
    enter(index, normalizedTime);
}

bool Animator::conditionHolds(const AnimatorCondition& condition) const {
    float value = values_[size_t(condition.parameter)];
    switch (condition.mode) {
        case ConditionMode::Equals:
            // Exact comparison works for int parameters because floats hold whole numbers exactly
            // up to 16777216.
            return value == condition.threshold;
        case ConditionMode::NotEquals:
            return value != condition.threshold;
        case ConditionMode::Greater:
            return value > condition.threshold;
        case ConditionMode::Less:
            return value < condition.threshold;
        case ConditionMode::True:
        case ConditionMode::Trigger:
            return value != 0;
        case ConditionMode::False:
            return value == 0;
    }
    return false;
}

bool Animator::transitionHolds(const AnimatorTransition& transition) const {
    // Exit time and conditions must both hold. With an empty condition list the exit time alone
    // decides.
    if (transition.exitTime && stateNormalizedTime() < *transition.exitTime) return false;
    for (const AnimatorCondition& condition : transition.conditions)
        if (!conditionHolds(condition)) return false;
    return true;
}

// Two passes give the current state's own transitions precedence over those from any state,
// wherever they stand in the list. Within a pass the first match wins, as taken is then no longer
// null.
void Animator::takeTransition() {
    const AnimatorTransition* taken = nullptr;
    for (const AnimatorTransition& t : running_->transitions)
        if (!taken && t.from == current_ && transitionHolds(t)) taken = &t;
    for (const AnimatorTransition& t : running_->transitions)
        if (!taken && t.from == AnimatorTransition::kAnyState && t.to != current_ && transitionHolds(t))
            taken = &t;
    if (!taken) return;
    // Clears just the triggers that the taken transition tests; others stay set for a later one.
    // At most one transition is taken per call.
    for (const AnimatorCondition& condition : taken->conditions)
        if (running_->parameters[size_t(condition.parameter)].type == ParameterType::Trigger)
            values_[size_t(condition.parameter)] = 0;
    enter(taken->to, 0);
}

void Animator::advanceState(float deltaTime) {
    std::shared_ptr<AnimatorController> held = running_;  // an event may swap the controller
    // This reference points into the controller, so held must live to the end of the function even
    // if an event replaces it.
    const ControllerState& state = held->states[size_t(current_)];
    std::shared_ptr<AnimationClip> clip = state.clip;
    if (!clip) return;
    bool includeStart = startPending_;
    startPending_ = false;
    PlayheadStep step =
        advancePlayhead(*clip, stateWrap(state), time_, deltaTime * speed * state.speed, includeStart);
    // Stored before events fire, so an event that calls play keeps the time it set instead of
    // having it overwritten here.
    time_ = step.time;
    poses_.apply(*clip, step.sampleTime, object(), warnings_);
    // Writing the pose can switch objects off and run component code, so the animator is checked
    // again before its events go out.
    if (canStillAnimate(*this)) fireClipEvents(*this, *clip, step.events, warnings_);
}

void Animator::animate(float deltaTime) {
    syncController();
    if (current_ < 0) return;
    takeTransition();
    advanceState(deltaTime);
}

}  // namespace atelier
