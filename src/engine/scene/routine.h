// Routines: per-component coroutines that the scene resumes each frame.
// A routine reads top to bottom ("wait half a second, then hide the panel") instead of spreading
// its steps over flags and timers:
//
//     Routine IntroAnimation::WaitToDisable(int state) {
//         co_await seconds(0.5f);
//         ...
//     }
//     startRoutine("WaitToDisable", WaitToDisable(3));
//
// A routine starts suspended; the runner resumes it at once when it is started, so everything up to
// its first wait happens inside the start call. Waits: one frame, the end of the frame, a number of
// seconds of game time, or another routine (co_await a Routine starts it as a child and waits for
// it; co_await a RoutineHandle waits for a routine already running). Stopping a routine destroys
// its frame (its locals' destructors run). Pass values as parameters: a lambda's captures do not
// live in the coroutine frame.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace atelier {

class RoutineRunner;
class Component;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, EndOfFrame, Time, Routine } kind = Kind::None;
    std::uint64_t frame = 0;      // NextFrame / EndOfFrame / Time: not before this frame
    double time = 0;              // Time: resume once the scene time reaches this
    std::uint64_t routineId = 0;  // Routine: resume once that routine has ended
    std::uint64_t order = 0;      // waits that fall due together resume in the order they began
};

class Routine {
public:
    struct promise_type {
        RoutineRunner* runner = nullptr;
        Component* owner = nullptr;
        std::uint64_t id = 0;
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return bool(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // co_await routine: starts it as a child of the awaiting routine's owner and waits for its end.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

struct Routine::ChildAwaiter {
    Routine child;
    std::uint64_t childId = 0;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle waiter);
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this), 0};
}

// A routine that is running under a runner. Copyable; it does not own the routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(RoutineRunner* runner, std::uint64_t id) : runner_(runner), id_(id) {}
    bool valid() const { return runner_ && id_; }
    bool running() const;
    std::uint64_t id() const { return id_; }

    // co_await handle: waits until that routine ends (finished or stopped).
    bool await_ready() const noexcept { return !running(); }
    bool await_suspend(Routine::Handle waiter);
    void await_resume() const noexcept {}

private:
    RoutineRunner* runner_ = nullptr;
    std::uint64_t id_ = 0;
};

// The waits. Each resumes in its own phase of the frame (see Scene::runFrame).
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiter);
    void await_resume() const noexcept {}
};
struct EndOfFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiter);
    void await_resume() const noexcept {}
};
struct SecondsAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiter);
    void await_resume() const noexcept {}
};

inline NextFrameAwaiter nextFrame() {
    return {};
}
inline EndOfFrameAwaiter endOfFrame() {
    return {};
}
inline SecondsAwaiter seconds(double value) {
    return {value};
}

}  // namespace atelier
