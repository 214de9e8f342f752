// RoutineRunner: owns the running routines and the delayed calls of one scene, and resumes them
// in their phases of the frame. Routines belong to a component: they are stopped when that
// component's object is destroyed or made inactive. A routine awaited by another is a part of it
// (see routine.h): it has no name of its own, and the two end together.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/frame_state.h"
#include "engine/scene/method_arg.h"
#include "engine/scene/routine.h"

namespace atelier {

class RoutineRunner {
public:
    explicit RoutineRunner(const FrameState& frame);
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine at once up to its first wait. `name` is what stopByName matches (may be empty).
    RoutineHandle start(Component* owner, std::string name, Routine routine);
    // Starts `part` as a part of the running routine `awaiter` (co_await of a routine).
    RoutineHandle startPart(RoutinePromise& awaiter, std::coroutine_handle<> part, RoutinePromise& promise);
    void stop(std::uint64_t id);  // a part of a routine stops the whole routine
    void stopByName(const Component* owner, std::string_view name);
    void stopAll(const Component* owner);  // its routines; delayed calls stay (cancelInvoke ends them)
    bool isRunning(std::uint64_t id) const;
    int runningCount() const;
    int runningCount(const Component* owner, std::string_view name) const;

    // A call of `method` on `owner` (by its type's method table) after `delay` seconds of game time.
    void invoke(Component* owner, std::string method, double delay, MethodArg arg = {});
    void cancelInvoke(const Component* owner, std::string_view method);  // empty: every call of the owner
    bool isInvoking(const Component* owner, std::string_view method) const;

    // The phases, called by the scene's frame loop.
    void runDelayedCalls();
    void resumeTimed();       // waits for the next frame and for seconds
    void resumeEndOfFrame();  // waits for the end of the frame

    // For the awaiters.
    const FrameState& frameState() const { return frame_; }
    void setWait(RoutinePromise& promise, RoutineWait wait);

private:
    struct Entry;
    struct DelayedCall {
        std::uint64_t id;
        Component* owner;
        std::string method;
        MethodArg arg;
        double due;
        std::uint64_t notBeforeFrame;
        bool cancelled = false;
    };

    RoutineHandle launch(Component* owner, std::string name, std::uint64_t awaiter,
                         std::coroutine_handle<> handle, RoutinePromise& promise);
    Entry* find(std::uint64_t id) const;
    Entry* runningPartOf(std::uint64_t id) const;
    void destroyFrame(Entry& entry);
    void resume(Entry& entry);
    void finish(Entry& entry);
    void reportFailure(Entry& entry);
    void wakeWaitersOf(std::uint64_t id);
    void collectFinished();
    void resumeWhere(bool (*due)(const RoutineWait&, const FrameState&));

    const FrameState& frame_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<std::uint64_t, Entry*> byId_;
    std::vector<DelayedCall> delayed_;
    std::uint64_t nextId_ = 1;
    std::uint64_t nextCallId_ = 1;
    std::uint64_t nextWaitOrder_ = 1;
    bool compactPending_ = false;
};

}  // namespace atelier
