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
// seconds of game time, another routine, or a routine already running (co_await a RoutineHandle).
// Stopping a routine destroys its frame (its locals' destructors run). Pass values as parameters:
// a lambda's captures do not live in the coroutine frame.
//
// An awaited routine is a part of its awaiter, as a called function is part of its caller: it runs
// for the awaiter's component, it ends when the awaiter is stopped (by name, by handle, or with the
// component's object), and stopping it ends the awaiter too. It hands its answer back as the value
// of the co_await, and an exception it throws comes out of the co_await:
//
//     RoutineOf<std::optional<std::string>> readText(std::string path);
//     ...
//     std::optional<std::string> text = co_await readText(path);
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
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

// The part of a routine's promise that the runner and the waits work with, whatever it returns.
struct RoutinePromise {
    RoutineRunner* runner = nullptr;
    Component* owner = nullptr;
    std::uint64_t id = 0;
    RoutineWait wait;
    std::exception_ptr error;
    // Set while it is awaited, in the awaiter's frame: where its answer and its failure go. The
    // runner clears both when the awaiter goes away first.
    void* resultSlot = nullptr;
    std::exception_ptr* awaiterError = nullptr;

    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

namespace detail {

// The return half of a promise: a value routine hands its value to its awaiter's slot.
template <class T>
struct RoutineReturn : RoutinePromise {
    void return_value(T value) {
        if (resultSlot) *static_cast<std::optional<T>*>(resultSlot) = std::move(value);
    }
};
template <>
struct RoutineReturn<void> : RoutinePromise {
    void return_void() noexcept {}
};

// Starts `child` as a part of the routine `awaiter`. False: it ended inside its start, go on.
bool awaitChild(RoutinePromise& awaiter, std::coroutine_handle<> child, RoutinePromise& childPromise);

}  // namespace detail

template <class T>
class RoutineOf {
public:
    struct promise_type : detail::RoutineReturn<T> {
        RoutineOf get_return_object() {
            return RoutineOf(std::coroutine_handle<promise_type>::from_promise(*this));
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    RoutineOf() = default;
    RoutineOf(RoutineOf&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    RoutineOf& operator=(RoutineOf&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    RoutineOf(const RoutineOf&) = delete;
    RoutineOf& operator=(const RoutineOf&) = delete;
    ~RoutineOf() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return bool(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // co_await routine: runs it as a part of the awaiting routine and gives its answer.
    struct Awaiter;
    Awaiter operator co_await() && { return Awaiter(std::move(*this)); }

private:
    explicit RoutineOf(Handle handle) : handle_(handle) {}
    Handle handle_;
};

template <class T>
struct RoutineOf<T>::Awaiter {
    explicit Awaiter(RoutineOf routine) : child(std::move(routine)) {}
    RoutineOf child;
    std::optional<T> value;  // filled by the child's co_return
    std::exception_ptr error;

    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> waiter) {
        Handle handle = child.release();
        handle.promise().resultSlot = &value;
        handle.promise().awaiterError = &error;
        return detail::awaitChild(waiter.promise(), handle, handle.promise());
    }
    T await_resume() {
        if (error) std::rethrow_exception(error);
        return std::move(*value);
    }
};

template <>
struct RoutineOf<void>::Awaiter {
    explicit Awaiter(RoutineOf routine) : child(std::move(routine)) {}
    RoutineOf child;
    std::exception_ptr error;

    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> waiter) {
        Handle handle = child.release();
        handle.promise().awaiterError = &error;
        return detail::awaitChild(waiter.promise(), handle, handle.promise());
    }
    void await_resume() const {
        if (error) std::rethrow_exception(error);
    }
};

// The routine that components start: it answers nothing.
using Routine = RoutineOf<void>;

// A routine that is running under a runner. Copyable; it does not own the routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(RoutineRunner* runner, std::uint64_t id) : runner_(runner), id_(id) {}
    bool valid() const { return runner_ && id_; }
    bool running() const;
    std::uint64_t id() const { return id_; }

    // co_await handle: waits until that routine ends (finished or stopped). It stays independent:
    // stopping the waiter does not stop it.
    bool await_ready() const noexcept { return !running(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> waiter) {
        return suspendOn(waiter.promise());
    }
    void await_resume() const noexcept {}

private:
    bool suspendOn(RoutinePromise& waiter) const;
    RoutineRunner* runner_ = nullptr;
    std::uint64_t id_ = 0;
};

// The waits. Each resumes in its own phase of the frame (see Scene::runFrame).
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> waiter) {
        suspendOn(waiter.promise());
    }
    void await_resume() const noexcept {}
    static void suspendOn(RoutinePromise& waiter);
};
struct EndOfFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> waiter) {
        suspendOn(waiter.promise());
    }
    void await_resume() const noexcept {}
    static void suspendOn(RoutinePromise& waiter);
};
struct SecondsAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> waiter) {
        suspendOn(waiter.promise());
    }
    void await_resume() const noexcept {}
    void suspendOn(RoutinePromise& waiter) const;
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
