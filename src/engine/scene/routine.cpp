#include "engine/scene/routine.h"

#include "engine/scene/routine_runner.h"

namespace atelier {

namespace detail {

bool awaitChild(RoutinePromise& awaiter, std::coroutine_handle<> child, RoutinePromise& childPromise) {
    RoutineRunner& runner = *awaiter.runner;
    RoutineHandle started = runner.startPart(awaiter, child, childPromise);
    // Stopped meanwhile (the child stopped the chain): suspend, and the runner frees the awaiter.
    if (!runner.isRunning(awaiter.id)) return true;
    if (!started.running()) return false;  // finished inside its start: go straight on
    runner.setWait(awaiter, {RoutineWait::Kind::Routine, 0, 0, started.id()});
    return true;
}

}  // namespace detail

bool RoutineHandle::running() const {
    return runner_ && runner_->isRunning(id_);
}

bool RoutineHandle::suspendOn(RoutinePromise& waiter) const {
    if (!running()) return false;
    waiter.runner->setWait(waiter, {RoutineWait::Kind::Routine, 0, 0, id_});
    return true;
}

void NextFrameAwaiter::suspendOn(RoutinePromise& waiter) {
    RoutineRunner& runner = *waiter.runner;
    runner.setWait(waiter, {RoutineWait::Kind::NextFrame, runner.frameState().frame + 1, 0, 0});
}

void EndOfFrameAwaiter::suspendOn(RoutinePromise& waiter) {
    RoutineRunner& runner = *waiter.runner;
    const FrameState& frame = runner.frameState();
    // Asked for during the end-of-frame phase itself, the wait is for the next frame's end.
    bool late = frame.phase == FramePhase::EndOfFrame || frame.phase == FramePhase::Loading;
    runner.setWait(waiter, {RoutineWait::Kind::EndOfFrame, frame.frame + (late ? 1 : 0), 0, 0});
}

void SecondsAwaiter::suspendOn(RoutinePromise& waiter) const {
    RoutineRunner& runner = *waiter.runner;
    const FrameState& frame = runner.frameState();
    runner.setWait(waiter, {RoutineWait::Kind::Time, frame.frame + 1, frame.time + seconds, 0});
}

}  // namespace atelier
