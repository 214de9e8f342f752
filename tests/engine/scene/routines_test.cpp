// Routine waits, stopping by name, stopping with the object, waiting for other routines, and
// delayed calls by name: the timing that panels, the outfit restore and the calendar rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/type_registry.h"

namespace atelier {
namespace {

constexpr float kFrame = 1 / 60.f;

class Worker : public ComponentBase<Worker> {
public:
    std::vector<std::string> log;

    Routine afterFrames(int frames, std::string tag) {
        for (int i = 0; i < frames; ++i)
            co_await nextFrame();
        log.push_back(tag + "@" + std::to_string(scene().frame().frame));
    }
    Routine afterSeconds(double s, std::string tag) {
        co_await seconds(s);
        log.push_back(tag + "@" + std::to_string(scene().frame().frame));
    }
    Routine atEndOfFrame(std::string tag) {
        co_await endOfFrame();
        log.push_back(tag + "@end" + std::to_string(scene().frame().frame));
    }
    Routine parent() {
        log.push_back("parent-start");
        co_await afterFrames(2, "child");
        log.push_back("parent-after@" + std::to_string(scene().frame().frame));
    }
    Routine waitsForHandle(RoutineHandle other) {
        co_await other;
        log.push_back("waited@" + std::to_string(scene().frame().frame));
    }
    Routine deactivatesItself() {
        co_await nextFrame();
        object().setActive(false);
        log.push_back("still running after deactivation");
        co_await nextFrame();
        log.push_back("never");
    }
    Routine restoreLoop(int items) {
        for (int i = 0; i < items; ++i) {
            startRoutine(atEndOfFrame("item" + std::to_string(i)));
            co_await endOfFrame();
        }
        log.push_back("restored@" + std::to_string(scene().frame().frame));
    }
    void Ping() { log.push_back("ping@" + std::to_string(scene().frame().frame)); }
    void Echo(const std::string& text) { log.push_back("echo " + text); }
};

class RoutinesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        TypeRegistry::global()
            .add<Worker>("Worker")
            .method("Ping", &Worker::Ping)
            .method("Echo", &Worker::Echo);
    }
    void SetUp() override {
        object = scene.createObject("worker");
        worker = object->addComponent<Worker>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.step(kFrame);
    }
    Scene scene;
    SceneObject* object = nullptr;
    Worker* worker = nullptr;
};

TEST_F(RoutinesTest, CodeBeforeTheFirstWaitRunsInsideTheStartCall) {
    frames(1);
    worker->startRoutine(worker->afterFrames(0, "now"));
    EXPECT_EQ(worker->log, (std::vector<std::string>{"now@1"}));
}

TEST_F(RoutinesTest, NextFrameResumesOnTheFollowingFrame) {
    frames(1);
    worker->startRoutine(worker->afterFrames(1, "one"));
    worker->startRoutine(worker->afterFrames(3, "three"));
    frames(3);
    EXPECT_EQ(worker->log, (std::vector<std::string>{"one@2", "three@4"}));
}

TEST_F(RoutinesTest, SecondsCountGameTime) {
    frames(1);
    worker->startRoutine(worker->afterSeconds(0.5, "half"));
    worker->startRoutine(worker->afterSeconds(0.01, "tiny"));
    frames(40);
    // Started at frame 1 (time 1/60): half a second later is frame 31; 0.01 s waits one frame.
    EXPECT_EQ(worker->log, (std::vector<std::string>{"tiny@2", "half@31"}));
}

TEST_F(RoutinesTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    frames(1);
    worker->startRoutine(worker->atEndOfFrame("x"));
    frames(1);
    // Started between frames (after frame 1 ended), so it ends with frame 2.
    EXPECT_EQ(worker->log, (std::vector<std::string>{"x@end2"}));
}

TEST_F(RoutinesTest, EndOfFrameWaitsAskedForAtTheEndOfAFrameTakeOneFrameEach) {
    frames(1);
    worker->startRoutine(worker->restoreLoop(3));
    frames(5);
    EXPECT_EQ(worker->log,
              (std::vector<std::string>{"item0@end2", "item1@end3", "item2@end4", "restored@4"}));
}

TEST_F(RoutinesTest, AwaitingARoutineResumesWhenItEnds) {
    frames(1);
    worker->startRoutine(worker->parent());
    frames(3);
    EXPECT_EQ(worker->log, (std::vector<std::string>{"parent-start", "child@3", "parent-after@3"}));
}

TEST_F(RoutinesTest, AwaitingAHandleResumesWhenThatRoutineIsStopped) {
    frames(1);
    RoutineHandle slow = worker->startRoutine("slow", worker->afterFrames(100, "slow"));
    worker->startRoutine(worker->waitsForHandle(slow));
    frames(2);
    worker->stopRoutine("slow");
    EXPECT_EQ(worker->log, (std::vector<std::string>{"waited@3"}));
    EXPECT_FALSE(slow.running());
}

TEST_F(RoutinesTest, StopByNameStopsOnlyThatName) {
    frames(1);
    worker->startRoutine("Movement", worker->afterFrames(2, "movement"));
    worker->startRoutine("Other", worker->afterFrames(2, "other"));
    worker->stopRoutine("Movement");
    frames(3);
    EXPECT_EQ(worker->log, (std::vector<std::string>{"other@3"}));
}

TEST_F(RoutinesTest, DeactivatingOrDestroyingTheObjectStopsItsRoutines) {
    frames(1);
    worker->startRoutine(worker->deactivatesItself());
    frames(3);
    EXPECT_EQ(worker->log, (std::vector<std::string>{"still running after deactivation"}));
    EXPECT_EQ(scene.routines().runningCount(), 0);

    object->setActive(true);
    worker->startRoutine(worker->afterFrames(2, "doomed"));
    scene.destroy(object);
    frames(3);
    EXPECT_EQ(worker->log.size(), 1u);
    EXPECT_EQ(scene.routines().runningCount(), 0);
}

TEST_F(RoutinesTest, ParentInactiveStopsRoutinesOfComponentsBelow) {
    SceneObject* child = scene.createObject("child", object);
    auto* below = child->addComponent<Worker>();
    frames(1);
    below->startRoutine(below->afterFrames(2, "below"));
    object->setActive(false);
    frames(3);
    EXPECT_TRUE(below->log.empty());
}

TEST_F(RoutinesTest, StartingARoutineOnAnInactiveObjectDoesNothing) {
    object->setActive(false);
    RoutineHandle h = worker->startRoutine(worker->afterFrames(0, "x"));
    EXPECT_FALSE(h.valid());
    EXPECT_TRUE(worker->log.empty());
}

TEST_F(RoutinesTest, DelayedCallsRunByNameAfterTheirDelay) {
    frames(1);
    worker->invoke("Ping", 0.1);
    worker->invoke("Echo", 0.001, std::string("hello"));
    frames(10);
    // 0.1 s after frame 1 is frame 7; a tiny delay waits for the next frame.
    EXPECT_EQ(worker->log, (std::vector<std::string>{"echo hello", "ping@7"}));
}

TEST_F(RoutinesTest, DelayedCallsAreCancelledByNameAndByDestroy) {
    frames(1);
    worker->invoke("Ping", 0.05);
    worker->invoke("Echo", 0.05, std::string("kept"));
    worker->cancelInvoke("Ping");
    EXPECT_FALSE(worker->isInvoking("Ping"));
    EXPECT_TRUE(worker->isInvoking("Echo"));
    frames(5);
    EXPECT_EQ(worker->log, (std::vector<std::string>{"echo kept"}));

    worker->invoke("Ping", 0.05);
    scene.destroy(object);
    frames(5);
    EXPECT_EQ(worker->log.size(), 1u);
}

TEST_F(RoutinesTest, CallingAnUnknownMethodReportsAndChangesNothing) {
    EXPECT_FALSE(worker->callMethod("NoSuchMethod"));
    EXPECT_TRUE(worker->callMethod("Echo", std::string("direct")));
    EXPECT_EQ(worker->log, (std::vector<std::string>{"echo direct"}));
}

}  // namespace
}  // namespace atelier
