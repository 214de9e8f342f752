// Routine waits, stopping by name, stopping with the object, waiting for other routines, and
// delayed calls by name: the timing that panels, the outfit restore and the calendar rely on.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/type_registry.h"
#include "support/log_capture.h"

namespace atelier {
namespace {

// Runs coroutines and delayed calls on a Worker component and checks the order and the frame in
// which they write to a shared log. Entries carry the scene's frame number, so "one@2" means that
// the routine went on in frame 2. The tests step one frame first, start the work between frames,
// then step further, which makes frame 1 the base of most expected numbers. The worker's routines
// are awaited, stopped and failed in turn, and the scene's running count shows whether any were
// left behind.
constexpr float kFrame = 1 / 60.f;

// The worker writes to a log that the test owns, so the test can read it after the worker's
// object was destroyed.
class Worker : public ComponentBase<Worker> {
public:
    // Borrowed from the test. It has to be set before a routine or delayed call writes, so tests
    // that add a Worker of their own set it by hand.
    std::vector<std::string>* log = nullptr;

    // With frames 0 the loop never waits and the entry is written straight away. The tag is taken
    // by value because the coroutine outlives the call that made it; a reference to a temporary
    // would dangle after the first wait.
    Routine afterFrames(int frames, std::string tag) {
        for (int i = 0; i < frames; ++i)
            co_await nextFrame();
        log->push_back(tag + "@" + std::to_string(scene().frame().frame));
    }
    Routine afterSeconds(double s, std::string tag) {
        co_await seconds(s);
        log->push_back(tag + "@" + std::to_string(scene().frame().frame));
    }
    Routine atEndOfFrame(std::string tag) {
        co_await endOfFrame();
        log->push_back(tag + "@end" + std::to_string(scene().frame().frame));
    }
    // Awaiting the routine object itself, rather than a handle, makes the child a part of this
    // routine, which goes on in the frame where the child ends.
    Routine parent() {
        log->push_back("parent-start");
        co_await afterFrames(2, "child");
        log->push_back("parent-after@" + std::to_string(scene().frame().frame));
    }
    // The other routine was started on its own and does not belong to this one. The wait is over
    // when it ends, whether it ran through or was stopped.
    Routine waitsForHandle(RoutineHandle other) {
        co_await other;
        log->push_back("waited@" + std::to_string(scene().frame().frame));
    }
    // Deactivation stops the routine while its own code is running. That code carries on to its
    // next co_await and is not resumed from there, so "never" stays out of the log.
    Routine deactivatesItself() {
        co_await nextFrame();
        object().setActive(false);
        log->push_back("still running after deactivation");
        co_await nextFrame();
        log->push_back("never");
    }
    Routine restoreLoop(int items) {
        for (int i = 0; i < items; ++i) {
            // Starts an independent routine each round, before waiting itself, so the item's wait
            // is queued ahead of the loop's and the item writes first at the end of the same
            // frame.
            startRoutine(atEndOfFrame("item" + std::to_string(i)));
            co_await endOfFrame();
        }
        log->push_back("restored@" + std::to_string(scene().frame().frame));
    }
    // A part that answers after some frames, counting what it saw, and one that fails.
    RoutineOf<int> framesWaited(int frames) {
        int counted = 0;
        for (; counted < frames; ++counted)
            co_await nextFrame();
        log->push_back("part-done@" + std::to_string(scene().frame().frame));
        // Ten times the count, so that the answer cannot be mistaken for the number of frames
        // asked for: 2 frames give 20.
        co_return counted * 10;
    }
    RoutineOf<std::string> failsAfterAFrame() {
        // Waiting first moves the throw out of the start call and into a later frame, when the
        // awaiter is already suspended and the failure has to be carried over to it.
        co_await nextFrame();
        throw std::runtime_error("damaged data");
        co_return "never";
    }
    Routine awaitsAnswer(int frames) {
        int answer = co_await framesWaited(frames);
        log->push_back("answer " + std::to_string(answer));
    }
    Routine catchesFailure() {
        try {
            co_await failsAfterAFrame();
        } catch (const std::exception& e) {
            log->push_back(std::string("caught ") + e.what());
        }
    }
    Routine letsFailureThrough() {
        // The failure is thrown out of this co_await, so text gets no value, the next line is
        // skipped and the failure becomes this routine's own.
        std::string text = co_await failsAfterAFrame();
        log->push_back("went on with " + text);
    }
    // A part that stops the routine it belongs to, then answers: the answer has nowhere to go.
    RoutineOf<int> stopsItsAwaiter() {
        co_await nextFrame();
        // Works by name, so the awaiting routine has to be started as "Outer". This part is
        // running at that moment and still goes on to its co_return.
        stopRoutine("Outer");
        log->push_back("part went on to its return");
        co_return 7;
    }
    Routine awaitsStopper() {
        int answer = co_await stopsItsAwaiter();
        log->push_back("never " + std::to_string(answer));
    }
    void Ping() { log->push_back("ping@" + std::to_string(scene().frame().frame)); }
    void Echo(const std::string& text) { log->push_back("echo " + text); }
};

class RoutinesTest : public ::testing::Test {
protected:
    // invoke() and callMethod() find a method by its registered name, so the registration has to
    // be in place before any test uses "Ping" or "Echo".
    static void SetUpTestSuite() {
        TypeRegistry::global()
            .add<Worker>("Worker")
            .method("Ping", &Worker::Ping)
            .method("Echo", &Worker::Echo);
    }
    void SetUp() override {
        object = scene.createObject("worker");
        worker = object->addComponent<Worker>();
        worker->log = &log;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.step(kFrame);
    }
    std::vector<std::string> log;  // declared before the scene, so it outlives the workers
    Scene scene;
    SceneObject* object = nullptr;
    Worker* worker = nullptr;
};

TEST_F(RoutinesTest, CodeBeforeTheFirstWaitRunsInsideTheStartCall) {
    frames(1);
    // With no wait in the routine the entry is there when startRoutine returns; frame 1 is over
    // but still the current number.
    worker->startRoutine(worker->afterFrames(0, "now"));
    EXPECT_EQ(log, (std::vector<std::string>{"now@1"}));
}

TEST_F(RoutinesTest, NextFrameResumesOnTheFollowingFrame) {
    frames(1);
    worker->startRoutine(worker->afterFrames(1, "one"));
    worker->startRoutine(worker->afterFrames(3, "three"));
    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"one@2", "three@4"}));
}

TEST_F(RoutinesTest, SecondsCountGameTime) {
    frames(1);
    worker->startRoutine(worker->afterSeconds(0.5, "half"));
    worker->startRoutine(worker->afterSeconds(0.01, "tiny"));
    frames(40);
    // Started at frame 1 (time 1/60): half a second later is frame 31; 0.01 s waits one frame.
    EXPECT_EQ(log, (std::vector<std::string>{"tiny@2", "half@31"}));
}

TEST_F(RoutinesTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    frames(1);
    worker->startRoutine(worker->atEndOfFrame("x"));
    frames(1);
    // Started between frames (after frame 1 ended), so it ends with frame 2.
    EXPECT_EQ(log, (std::vector<std::string>{"x@end2"}));
}

TEST_F(RoutinesTest, EndOfFrameWaitsAskedForAtTheEndOfAFrameTakeOneFrameEach) {
    frames(1);
    // Started after frame 1, item0 and the loop both wait for the end of frame 2. There the loop
    // starts item1, whose new wait must not be served by the same frame end, so it falls to frame
    // 3, and item2 to frame 4. The loop itself goes on after item2, still in frame 4.
    worker->startRoutine(worker->restoreLoop(3));
    frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"item0@end2", "item1@end3", "item2@end4", "restored@4"}));
}

TEST_F(RoutinesTest, AwaitingARoutineResumesWhenItEnds) {
    frames(1);
    worker->startRoutine(worker->parent());
    // The child waits through frames 2 and 3, and the parent follows in frame 3, without losing a
    // frame to the hand-over.
    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child@3", "parent-after@3"}));
}

TEST_F(RoutinesTest, AnAwaitedRoutineAnswersItsAwaiter) {
    frames(1);
    worker->startRoutine(worker->awaitsAnswer(0));  // answers inside the start call
    worker->startRoutine(worker->awaitsAnswer(2));
    EXPECT_EQ(log, (std::vector<std::string>{"part-done@1", "answer 0"}));
    // Two waits from frame 1 end in frame 3, and the answer is 2 * 10.
    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"part-done@1", "answer 0", "part-done@3", "answer 20"}));
    EXPECT_EQ(scene.routines().runningCount(), 0);
}

TEST_F(RoutinesTest, AFailureOfAnAwaitedRoutineComesOutOfTheAwait) {
    frames(1);
    worker->startRoutine(worker->catchesFailure());
    // The name given here is the one that the failure report has to carry.
    worker->startRoutine("Careless", worker->letsFailureThrough());
    std::string logged;
    {
        testing::LogCapture capture;
        frames(2);
        for (const std::string& line : capture.warnings())
            logged += line + "\n";
    }
    EXPECT_EQ(log, (std::vector<std::string>{"caught damaged data"}));
    // Reported once, as the failure of the routine that let it through.
    EXPECT_NE(logged.find("routine 'Careless' of Worker failed: damaged data"), std::string::npos) << logged;
    // The part was never given a name, so a report about the part itself would show up as
    // "(unnamed)".
    EXPECT_EQ(logged.find("(unnamed)"), std::string::npos) << logged;
    EXPECT_EQ(scene.routines().runningCount(), 0);
}

// An awaited routine belongs to its awaiter: however the awaiter ends, the part ends with it and
// never runs on into a frame that is gone.
TEST_F(RoutinesTest, EndingTheAwaiterEndsTheRoutineItAwaits) {
    enum class End { StopByName, StopByHandle, Deactivate, Destroy };
    for (End end : {End::StopByName, End::StopByHandle, End::Deactivate, End::Destroy}) {
        SCOPED_TRACE(int(end));
        log.clear();
        SceneObject* holder = scene.createObject("holder");
        auto* owner = holder->addComponent<Worker>();
        owner->log = &log;
        frames(1);
        // The part needs 5 frames and gets 2 before the awaiter is ended, so it is surely still
        // waiting. The count of 2 is the awaiter plus its part.
        RoutineHandle outer = owner->startRoutine("Outer", owner->awaitsAnswer(5));
        frames(2);
        EXPECT_EQ(scene.routines().runningCount(), 2);
        switch (end) {
            case End::StopByName:
                owner->stopRoutine("Outer");
                break;
            case End::StopByHandle:
                owner->stopRoutine(outer);
                break;
            case End::Deactivate:
                holder->setActive(false);
                break;
            case End::Destroy:
                scene.destroy(holder);
                break;
        }
        EXPECT_EQ(scene.routines().runningCount(), 0);
        // Longer than the 3 frames the part had left; had it survived, "part-done" would be in the
        // log by now.
        frames(8);
        EXPECT_TRUE(log.empty());
        // The handle may still be asked after its routine, and in the last case its owner, is
        // gone.
        EXPECT_FALSE(outer.running());
        // In the Destroy case the holder's memory is gone after the frames above, so the pointer
        // must not be used again. In the other cases it is removed here, before the next round
        // makes its own.
        if (end != End::Destroy) scene.destroy(holder);
    }
}

TEST_F(RoutinesTest, AnAwaitedRoutineThatStopsItsAwaiterEndsWithIt) {
    frames(1);
    worker->startRoutine("Outer", worker->awaitsStopper());
    frames(3);
    // The answer 7 is dropped, because the awaiter that would have logged it was stopped before
    // the part returned.
    EXPECT_EQ(log, (std::vector<std::string>{"part went on to its return"}));
    EXPECT_EQ(scene.routines().runningCount(), 0);
}

TEST_F(RoutinesTest, AnAwaitedRoutineHasNoNameOfItsOwn) {
    frames(1);
    worker->startRoutine("Outer", worker->awaitsAnswer(3));
    // The part is running too, but is counted neither under its awaiter's name nor under an empty
    // one.
    EXPECT_EQ(scene.routines().runningCount(worker, "Outer"), 1);
    EXPECT_EQ(scene.routines().runningCount(worker, ""), 0);
    worker->stopRoutine("");  // matches no routine started without a name
    frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"part-done@4", "answer 30"}));
}

TEST_F(RoutinesTest, AwaitingAHandleResumesWhenThatRoutineIsStopped) {
    frames(1);
    RoutineHandle slow = worker->startRoutine("slow", worker->afterFrames(100, "slow"));
    worker->startRoutine(worker->waitsForHandle(slow));
    frames(2);
    worker->stopRoutine("slow");
    // No frame is stepped between the stop and this check: the waiting routine is resumed inside
    // stopRoutine, while the frame number is still 3.
    EXPECT_EQ(log, (std::vector<std::string>{"waited@3"}));
    EXPECT_FALSE(slow.running());
}

TEST_F(RoutinesTest, StopByNameStopsOnlyThatName) {
    frames(1);
    worker->startRoutine("Movement", worker->afterFrames(2, "movement"));
    worker->startRoutine("Other", worker->afterFrames(2, "other"));
    worker->stopRoutine("Movement");
    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"other@3"}));
}

TEST_F(RoutinesTest, DeactivatingOrDestroyingTheObjectStopsItsRoutines) {
    frames(1);
    worker->startRoutine(worker->deactivatesItself());
    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"still running after deactivation"}));
    EXPECT_EQ(scene.routines().runningCount(), 0);

    // An inactive object starts no routines, so it has to be active again for the next start to
    // count.
    object->setActive(true);
    worker->startRoutine(worker->afterFrames(2, "doomed"));
    scene.destroy(object);
    frames(3);
    // Just the entry from before; "doomed" was due two frames after its start and did not come.
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(scene.routines().runningCount(), 0);
}

TEST_F(RoutinesTest, ParentInactiveStopsRoutinesOfComponentsBelow) {
    SceneObject* child = scene.createObject("child", object);
    auto* below = child->addComponent<Worker>();
    below->log = &log;
    frames(1);
    below->startRoutine(below->afterFrames(2, "below"));
    // The child's own active flag is not touched; being inactive through the parent is enough to
    // stop its routines.
    object->setActive(false);
    frames(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutinesTest, StartingARoutineOnAnInactiveObjectDoesNothing) {
    object->setActive(false);
    // With no wait in it, the routine would write at once if it were entered, so the empty log
    // shows that its body never began.
    RoutineHandle h = worker->startRoutine(worker->afterFrames(0, "x"));
    EXPECT_FALSE(h.valid());
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutinesTest, DelayedCallsRunByNameAfterTheirDelay) {
    frames(1);
    worker->invoke("Ping", 0.1);
    worker->invoke("Echo", 0.001, std::string("hello"));
    frames(10);
    // 0.1 s after frame 1 is frame 7; a tiny delay waits for the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"echo hello", "ping@7"}));
}

TEST_F(RoutinesTest, DelayedCallsAreCancelledByNameAndByDestroy) {
    frames(1);
    // 0.05 s is three frames of 1/60 s, so both calls would come due within the five frames
    // stepped below.
    worker->invoke("Ping", 0.05);
    worker->invoke("Echo", 0.05, std::string("kept"));
    worker->cancelInvoke("Ping");
    EXPECT_FALSE(worker->isInvoking("Ping"));
    EXPECT_TRUE(worker->isInvoking("Echo"));
    frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"echo kept"}));

    worker->invoke("Ping", 0.05);
    scene.destroy(object);
    frames(5);
    // Still the one "echo kept": the pending ping went with its object.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(RoutinesTest, CallingAnUnknownMethodReportsAndChangesNothing) {
    // Unlike invoke(), callMethod() runs the method within the call and tells by its result
    // whether the name was found.
    EXPECT_FALSE(worker->callMethod("NoSuchMethod"));
    EXPECT_TRUE(worker->callMethod("Echo", std::string("direct")));
    EXPECT_EQ(log, (std::vector<std::string>{"echo direct"}));
}

}  // namespace
}  // namespace atelier
