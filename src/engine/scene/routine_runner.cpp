/*
 * Runs coroutines across the frames of a scene, along with method calls put off by a delay. A
 * started coroutine gets an entry and runs at once to its first suspension; setWait() records in
 * its promise what it waits for, and a later pass resumes the entries that are due. When one ends,
 * its frame is destroyed and those waiting for it are resumed. Running code may start or stop
 * routines, so loops gather ids first and look each up again, and a frame on the stack is freed
 * only once it has returned.
 */
#include "engine/scene/routine_runner.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/component.h"

namespace atelier {

// Held by unique_ptr, so the pointers in byId_ and the references held during a resume stay good
// while entries_ grows. An entry that is both stopped and executing has ended, but its frame must
// stay until control leaves it.
struct RoutineRunner::Entry {
    std::uint64_t id;
    std::string name;
    Component* owner;
    std::uint64_t awaiter;  // the routine this one is a part of; 0 for one started on its own
    std::coroutine_handle<> handle;
    RoutinePromise* promise;  // of `handle`, while it lives
    bool executing = false;   // its frame is on the stack right now
    bool stopped = false;     // ended (finished or stopped); freed once it is off the stack
};

namespace {

// Game seconds are sums of frame times; a small tolerance keeps "0.5 s" at 30 frames of 1/60 s.
constexpr double kTimeTolerance = 1e-6;

// The frame number is a lower bound for both kinds, even when the seconds are already over. With
// the tolerance, a time of 0.4999995 meets a due time of 0.5, while 0.49 does not.
bool timedDue(const RoutineWait& wait, const FrameState& frame) {
    if (frame.frame < wait.frame) return false;
    if (wait.kind == RoutineWait::Kind::NextFrame) return true;
    return wait.kind == RoutineWait::Kind::Time && frame.time + kTimeTolerance >= wait.time;
}

bool endOfFrameDue(const RoutineWait& wait, const FrameState& frame) {
    return wait.kind == RoutineWait::Kind::EndOfFrame && frame.frame >= wait.frame;
}

std::string describeOwner(const Component* owner, const std::string& name) {
    return str("routine '", name.empty() ? "(unnamed)" : name, "' of ",
               owner ? owner->typeName() : "nothing");
}

}  // namespace

RoutineRunner::RoutineRunner(const FrameState& frame) : frame_(frame) {}

RoutineRunner::~RoutineRunner() {
    // Parts were started after their awaiters: freed first, they never outlive them.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if ((*it)->handle) (*it)->handle.destroy();
}

RoutineHandle RoutineRunner::start(Component* owner, std::string name, Routine routine) {
    if (!routine.valid()) return {};
    Routine::Handle handle = routine.release();
    return launch(owner, std::move(name), 0, handle, handle.promise());
}

// The part takes its awaiter's owner, so stopAll() finds both. Its awaiter id is not 0, which
// keeps it out of the lookups by name.
RoutineHandle RoutineRunner::startPart(RoutinePromise& awaiter, std::coroutine_handle<> part,
                                       RoutinePromise& promise) {
    return launch(awaiter.owner, {}, awaiter.id, part, promise);
}

RoutineHandle RoutineRunner::launch(Component* owner, std::string name, std::uint64_t awaiter,
                                    std::coroutine_handle<> handle, RoutinePromise& promise) {
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->name = std::move(name);
    entry->owner = owner;
    entry->awaiter = awaiter;
    entry->handle = handle;
    entry->promise = &promise;
    promise.runner = this;
    promise.owner = owner;
    promise.id = entry->id;
    Entry& ref = *entry;
    byId_[entry->id] = entry.get();
    entries_.push_back(std::move(entry));
    // The entry is registered and the promise filled in before this first run, because the body
    // may already start a part, which reads the promise's owner and id, or stop itself by id.
    resume(ref);
    return RoutineHandle(this, ref.id);
}

// An ended entry is still found until collectFinished() drops it, so callers test `stopped` as
// well as null.
RoutineRunner::Entry* RoutineRunner::find(std::uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

RoutineRunner::Entry* RoutineRunner::runningPartOf(std::uint64_t id) const {
    for (auto& e : entries_)
        if (!e->stopped && e->awaiter == id) return e.get();
    return nullptr;
}

void RoutineRunner::setWait(RoutinePromise& promise, RoutineWait wait) {
    // The growing number lets resumeWhere() resume routines in the order their waits began, not
    // the order they were started.
    wait.order = nextWaitOrder_++;
    promise.wait = wait;
}

void RoutineRunner::destroyFrame(Entry& entry) {
    entry.handle.destroy();
    entry.handle = {};
    entry.promise = nullptr;
}

bool RoutineRunner::isRunning(std::uint64_t id) const {
    Entry* entry = find(id);
    return entry && !entry->stopped;
}

int RoutineRunner::runningCount() const {
    return int(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->stopped; }));
}

int RoutineRunner::runningCount(const Component* owner, std::string_view name) const {
    return int(std::count_if(entries_.begin(), entries_.end(), [&](auto& e) {
        // Parts are left out here, since their empty name would match a search for unnamed
        // routines. The overload without a name counts them: a routine awaiting one part counts as
        // two.
        return !e->stopped && !e->awaiter && e->owner == owner && e->name == name;
    }));
}

void RoutineRunner::resume(Entry& entry) {
    if (entry.stopped) return;
    entry.executing = true;
    // Cleared before the resume, not after it: the body sets its next wait while it runs, and that
    // one must stand.
    entry.promise->wait = {};
    entry.handle.resume();
    entry.executing = false;
    if (entry.handle.done() || entry.stopped) finish(entry);
}

// Reached from resume() after the body returns, and from stop() at any time. A routine that stops
// itself passes through twice: the first call leaves the frame alone because it is executing, the
// second frees it. Only an unstopped routine that ran to its end has its failure reported.
void RoutineRunner::finish(Entry& entry) {
    bool wasStopped = entry.stopped;
    entry.stopped = true;
    if (!entry.handle) return;
    if (!wasStopped && entry.handle.done()) reportFailure(entry);
    if (entry.executing) return;  // freed when it is back with the runner
    destroyFrame(entry);
    compactPending_ = true;
    wakeWaitersOf(entry.id);
}

void RoutineRunner::reportFailure(Entry& entry) {
    std::exception_ptr error = entry.promise->error;
    if (!error) return;
    if (entry.promise->awaiterError) {
        *entry.promise->awaiterError = error;  // its awaiter's co_await throws it on
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        log::error(str(describeOwner(entry.owner, entry.name), " failed: ", e.what()));
    } catch (...) {
        log::error(str(describeOwner(entry.owner, entry.name), " failed"));
    }
}

void RoutineRunner::wakeWaitersOf(std::uint64_t id) {
    // Ids are gathered first because a resumed waiter may start routines and so reallocate
    // entries_.
    std::vector<std::uint64_t> waiting;
    for (auto& e : entries_) {
        if (e->stopped || e->executing || !e->handle) continue;
        const RoutineWait& wait = e->promise->wait;
        if (wait.kind == RoutineWait::Kind::Routine && wait.routineId == id) waiting.push_back(e->id);
    }
    for (std::uint64_t waiter : waiting)
        if (Entry* e = find(waiter)) resume(*e);
}

void RoutineRunner::stop(std::uint64_t id) {
    Entry* entry = find(id);
    if (!entry || entry->stopped) return;
    // Climbs to the outermost live awaiter, then gathers the parts downwards. If 1 awaits 2 and 2
    // awaits 3, stop(3) climbs to 1, builds the chain 1, 2, 3 and finishes it as 3, 2, 1.
    while (entry->awaiter) {
        Entry* up = find(entry->awaiter);
        if (!up || up->stopped) break;
        entry = up;
    }
    std::vector<Entry*> chain{entry};
    while (Entry* part = runningPartOf(chain.back()->id))
        chain.push_back(part);
    // The whole chain is marked before any of it is finished; otherwise finishing a part would
    // wake its awaiter through wakeWaitersOf().
    for (Entry* e : chain) {
        e->stopped = true;
        // The awaiter's frame may go before a part that is on the stack finishes its statement.
        e->promise->resultSlot = nullptr;
        e->promise->awaiterError = nullptr;
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        finish(**it);
}

void RoutineRunner::stopByName(const Component* owner, std::string_view name) {
    std::vector<std::uint64_t> ids;
    for (auto& e : entries_)
        if (!e->stopped && !e->awaiter && e->owner == owner && e->name == name) ids.push_back(e->id);
    for (auto id : ids)
        stop(id);
}

void RoutineRunner::stopAll(const Component* owner) {
    std::vector<std::uint64_t> ids;
    for (auto& e : entries_)
        if (!e->stopped && e->owner == owner) ids.push_back(e->id);
    // The list may hold a routine and its parts; stopping one ends them all, and stop() returns
    // early for the rest.
    for (auto id : ids)
        stop(id);
}

void RoutineRunner::resumeWhere(bool (*due)(const RoutineWait&, const FrameState&)) {
    // Routines started while this runs wait at least for the next pass.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ready;  // (wait order, id)
    for (auto& e : entries_)
        if (!e->stopped && e->handle && due(e->promise->wait, frame_))
            ready.emplace_back(e->promise->wait.order, e->id);
    std::sort(ready.begin(), ready.end());
    for (auto [order, id] : ready) {
        Entry* e = find(id);
        // Tested again because a routine resumed earlier in this pass may have stopped this one,
        // or led it on to a different wait.
        if (e && !e->stopped && !e->executing && due(e->promise->wait, frame_)) resume(*e);
    }
    collectFinished();
}

void RoutineRunner::resumeTimed() {
    resumeWhere(timedDue);
}
void RoutineRunner::resumeEndOfFrame() {
    resumeWhere(endOfFrameDue);
}

void RoutineRunner::collectFinished() {
    for (auto& e : entries_) {
        if (e->stopped && !e->executing && e->handle) destroyFrame(*e);
    }
    if (!compactPending_) {
        bool any = std::any_of(entries_.begin(), entries_.end(),
                               [](auto& e) { return e->stopped && !e->executing; });
        if (!any) return;
    }
    compactPending_ = false;
    std::vector<std::uint64_t> ended;
    // The stable partition keeps the order of starting, which the destructor relies on, and leaves
    // the ended entries whole past `keep` so that their ids can be read. Executing entries stay
    // for a later pass.
    auto keep = std::stable_partition(entries_.begin(), entries_.end(),
                                      [](auto& e) { return !(e->stopped && !e->executing); });
    for (auto it = keep; it != entries_.end(); ++it)
        ended.push_back((*it)->id);
    for (auto id : ended)
        byId_.erase(id);
    entries_.erase(keep, entries_.end());
    // finish() skips a waiter that is on the stack at that moment; if it has since suspended on
    // the ended id, it is resumed here.
    for (auto id : ended)
        wakeWaitersOf(id);
}

void RoutineRunner::invoke(Component* owner, std::string method, double delay, MethodArg arg) {
    // Even a delay of 0 waits for the next frame. Asked for in frame 10 at time 2.0 with a delay
    // of 0.5, the call is due at 2.5 and not before frame 11.
    delayed_.push_back(
        {nextCallId_++, owner, std::move(method), std::move(arg), frame_.time + delay, frame_.frame + 1});
}

void RoutineRunner::cancelInvoke(const Component* owner, std::string_view method) {
    for (auto& call : delayed_)
        if (call.owner == owner && (method.empty() || call.method == method)) call.cancelled = true;
}

bool RoutineRunner::isInvoking(const Component* owner, std::string_view method) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const DelayedCall& c) {
        return !c.cancelled && c.owner == owner && c.method == method;
    });
}

void RoutineRunner::runDelayedCalls() {
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const auto& call : delayed_) {
        if (call.cancelled || frame_.frame < call.notBeforeFrame) continue;
        if (frame_.time + kTimeTolerance < call.due) continue;
        due.emplace_back(call.due, call.id);
    }
    // Calls with equal due times keep the order in which they were asked for.
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto [time, id] : due) {
        // Looked up again: an earlier call may have cancelled this one (its owner destroyed).
        auto it = std::find_if(delayed_.begin(), delayed_.end(),
                               [id = id](const DelayedCall& c) { return c.id == id; });
        if (it == delayed_.end() || it->cancelled) continue;
        // Marked before the call, so isInvoking() no longer counts it and the method may put
        // itself off again. Method and argument are copied because such an invoke() can reallocate
        // delayed_ and leave `it` dangling.
        it->cancelled = true;
        Component* owner = it->owner;
        std::string method = it->method;
        MethodArg arg = it->arg;
        owner->callMethod(method, arg);
    }
    std::erase_if(delayed_, [](const DelayedCall& c) { return c.cancelled; });
}

}  // namespace atelier
