#include "engine/scene/routine.h"

#include "engine/scene/routine_runner.h"

namespace atelier {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::ChildAwaiter::await_suspend(Handle waiter) {
    auto& promise = waiter.promise();
    RoutineHandle started = promise.runner->start(promise.owner, {}, std::move(child));
    childId = started.id();
    if (!started.running()) return false;  // finished inside its start: go straight on
    promise.runner->setWait(waiter, {RoutineWait::Kind::Routine, 0, 0, childId});
    return true;
}

bool RoutineHandle::running() const {
    return runner_ && runner_->isRunning(id_);
}

bool RoutineHandle::await_suspend(Routine::Handle waiter) {
    if (!running()) return false;
    waiter.promise().runner->setWait(waiter, {RoutineWait::Kind::Routine, 0, 0, id_});
    return true;
}

void NextFrameAwaiter::await_suspend(Routine::Handle waiter) {
    RoutineRunner& runner = *waiter.promise().runner;
    runner.setWait(waiter, {RoutineWait::Kind::NextFrame, runner.frameState().frame + 1, 0, 0});
}

void EndOfFrameAwaiter::await_suspend(Routine::Handle waiter) {
    RoutineRunner& runner = *waiter.promise().runner;
    const FrameState& frame = runner.frameState();
    // Asked for during the end-of-frame phase itself, the wait is for the next frame's end.
    bool late = frame.phase == FramePhase::EndOfFrame || frame.phase == FramePhase::Loading;
    runner.setWait(waiter, {RoutineWait::Kind::EndOfFrame, frame.frame + (late ? 1 : 0), 0, 0});
}

void SecondsAwaiter::await_suspend(Routine::Handle waiter) {
    RoutineRunner& runner = *waiter.promise().runner;
    const FrameState& frame = runner.frameState();
    runner.setWait(waiter, {RoutineWait::Kind::Time, frame.frame + 1, frame.time + seconds, 0});
}

}  // namespace atelier
