/*
 * Builds small state machines as data nodes, parses them into controllers and walks them by
 * setting parameters and stepping frames. The clips must be registered under their paths before
 * the controller is built, since parsing looks them up there. A parameter change takes effect in a
 * later step, not at the call, so the tests step between setting a value and reading the state.
 * Clip events reach a recorder on the same object, which shows when a state was entered and lets a
 * test change parameters from inside the animator's own update.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "engine/scene/scene.h"

namespace atelier::testing {
namespace {

DataNode parameter(std::string name, std::string type) {
    return element("parameter", {{"name", name}, {"type", type}});
}
// `clip` is the path the load context is asked for, not the clip's name. An empty path gives a
// state without a clip, as the idle state of the toast test uses.
DataNode state(std::string name, std::string clip) {
    return element("state", {{"name", name}, {"clip", clip}});
}
// The value attribute is left out when empty, which suits the "true" and "false" modes: they
// compare with nothing.
DataNode condition(std::string param, std::string mode, std::string value = {}) {
    std::vector<std::pair<std::string, std::string>> attributes{{"param", param}, {"mode", mode}};
    if (!value.empty()) attributes.emplace_back("value", value);
    return element("condition", attributes);
}
// Conditions become child nodes, while `more` carries extra attributes such as exitTime. `from`
// may also be "any" instead of a state's name.
DataNode transition(std::string from, std::string to, std::vector<DataNode> conditions,
                    std::vector<std::pair<std::string, std::string>> more = {}) {
    more.insert(more.begin(), {{"from", from}, {"to", to}});
    return element("transition", more, std::move(conditions));
}

// "intro maska" with an animator and an event recorder; the controller's clips come from `clips`.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override { registerEventRecorder(); }

    // Takes the clips registered so far, so fill `clips` first. The controller is assigned before
    // scene.add, and the starting state can be read as soon as build returns, without a step.
    void build(const DataNode& controllerNode) {
        std::string error;
        auto controller = parseAnimatorController(controllerNode, clips, &error);
        ASSERT_TRUE(controller) << error;
        auto tree = std::make_unique<SceneObject>("intro maska");
        animator = tree->addComponent<Animator>();
        animator->controller = controller;
        recorder = tree->addComponent<EventRecorder>();
        object = scene.add(std::move(tree));
    }

    float y() const { return object->localPosition().y; }

    Scene scene;
    ClipLoadContext clips;
    SceneObject* object = nullptr;
    Animator* animator = nullptr;
    EventRecorder* recorder = nullptr;
};

// The intro: shown, leaving on "Start" 1, gone on 3, returning on 2, shown again on 4. The leave
// and return clips call OnStart at their start and OnEnd at their end.
DataNode introController() {
    // No default is named here, and the tests expect the first state listed, "Shown", to be the
    // starting one. Keep it first.
    return element("controller", {{"name", "intro"}},
                   {parameter("Start", "int"), state("Shown", "Anim/shown"), state("Leave", "Anim/leave"),
                    state("Gone", "Anim/gone"), state("Return", "Anim/return"),
                    transition("Shown", "Leave", {condition("Start", "equals", "1")}),
                    transition("Leave", "Gone", {condition("Start", "equals", "3")}),
                    transition("Gone", "Return", {condition("Start", "equals", "2")}),
                    transition("Return", "Shown", {condition("Start", "equals", "4")})});
}

// The two looping clips hold y still at 0 and at 10, the poses where the moving clips end, so y
// tells which side of the intro the object is on.
void addIntroClips(ClipLoadContext& clips) {
    clips.clips["Anim/shown"] = slideClip("shown", 1, 0, 0, WrapMode::Loop);
    clips.clips["Anim/gone"] = slideClip("gone", 1, 10, 10, WrapMode::Loop);
    for (auto [path, from, to] :
         {std::tuple{"Anim/leave", 0.0f, 10.0f}, std::tuple{"Anim/return", 10.0f, 0.0f}}) {
        auto clip = slideClip(path, 0.5f, from, to);
        // Events sit on both edges of the clip, at time 0 and at its full length, so entering the
        // state and finishing the clip must each fire exactly one.
        addEvent(*clip, 0, "OnStart");
        addEvent(*clip, 0.5f, "OnEnd");
        clips.clips[path] = clip;
    }
}

TEST_F(AnimatorTest, IntParameterWalksTheIntroThroughItsStates) {
    addIntroClips(clips);
    build(introController());
    EXPECT_EQ(animator->currentStateName(), "Shown");
    run(scene, 0.2f);
    EXPECT_TRUE(recorder->calls.empty());

    animator->setInteger("Start", 1);
    // One step is enough both to take the transition and to fire the event at time 0 of the state
    // just entered.
    scene.step(kFrame);
    EXPECT_EQ(animator->currentStateName(), "Leave");
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"OnStart"}));

    // Twice the clip's length: the finished clip must not fire OnEnd again, and "Start" still
    // being 1 must not move the state on, since "Leave" waits for 3.
    run(scene, 1.0f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"OnStart", "OnEnd"}));
    EXPECT_EQ(animator->currentStateName(), "Leave");  // a one-shot state holds its end pose
    EXPECT_FLOAT_EQ(y(), 10.0f);

    animator->setInteger("Start", 3);
    scene.step(kFrame);
    EXPECT_EQ(animator->currentStateName(), "Gone");
    animator->setInteger("Start", 2);
    run(scene, 1.0f);
    EXPECT_EQ(animator->currentStateName(), "Return");
    EXPECT_FLOAT_EQ(y(), 0.0f);
    EXPECT_EQ(recorder->count("OnEnd"), 2);
    animator->setInteger("Start", 4);
    scene.step(kFrame);
    EXPECT_EQ(animator->currentStateName(), "Shown");
    // Taking a transition does not consume the parameter; it keeps the value last set.
    EXPECT_EQ(animator->getInteger("Start"), 4);
}

TEST_F(AnimatorTest, AnEventMaySetTheParameterThatLeavesItsState) {
    // The flash: "Start" true runs it; at the moment of the picture its clip clears "Start".
    auto flash = slideClip("flash", 0.5f, 0, 1);
    addEvent(*flash, 0.2f, "Mark", std::string("startBlic"));
    clips.clips["Anim/flash"] = flash;
    clips.clips["Anim/idle"] = slideClip("idle", 1, 0, 0, WrapMode::Loop);
    build(element("controller", {},
                  {parameter("Start", "bool"), state("Idle", "Anim/idle"), state("Flash", "Anim/flash"),
                   transition("Idle", "Flash", {condition("Start", "true")}),
                   transition("Flash", "Idle", {condition("Start", "false")})}));
    // Clears the parameter while the animator is still updating the state that owns the event. The
    // change has to be kept and lead back to "Idle".
    recorder->inside = [&](const std::string&) { animator->setBool("Start", false); };

    // The second round shows that entering "Flash" again starts its clip from 0; otherwise the
    // event at 0.2 s would not fire a second time.
    for (int shot = 1; shot <= 2; ++shot) {
        SCOPED_TRACE(shot);
        animator->setBool("Start", true);
        EXPECT_TRUE(animator->getBool("Start"));
        run(scene, 0.1f);
        EXPECT_EQ(animator->currentStateName(), "Flash");
        // 24 frames in all, about 0.4 s: past the event at 0.2 s but short of the clip's 0.5 s, so
        // the return to "Idle" comes from the cleared parameter and not from the clip ending.
        run(scene, 0.3f);
        EXPECT_FALSE(animator->getBool("Start"));
        EXPECT_EQ(animator->currentStateName(), "Idle");
        EXPECT_EQ(recorder->count("Mark:startBlic"), shot);
    }
}

TEST_F(AnimatorTest, PlayedStateLeavesAtItsExitTime) {
    // The toast: played by name, it goes back to idle once its clip has run to the end.
    clips.clips["Anim/toast"] = slideClip("toast", 0.5f, 0, 1);
    // The exit time counts in clip lengths, so 1 means 0.5 s here: still in the state after 0.4 s,
    // gone by 0.6 s. With no conditions, time alone triggers it. "Idle" has no clip and writes
    // nothing, which is why y keeps the toast's final 1.
    build(element("controller", {{"default", "Idle"}},
                  {state("Idle", ""), state("SystemMesage", "Anim/toast"),
                   transition("SystemMesage", "Idle", {}, {{"exitTime", "1"}})}));
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->play("SystemMesage");
    EXPECT_TRUE(animator->isInState("SystemMesage"));
    run(scene, 0.4f);
    EXPECT_EQ(animator->currentStateName(), "SystemMesage");
    run(scene, 0.2f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(y(), 1.0f);
}

TEST_F(AnimatorTest, AnyStateTransitionsLeaveEveryOtherStateButNotTheirOwn) {
    clips.clips["Anim/a"] = slideClip("a", 1, 0, 1, WrapMode::Loop);
    clips.clips["Anim/hit"] = slideClip("hit", 1, 0, 5);
    addEvent(*clips.clips["Anim/hit"], 0, "OnStart");
    build(element("controller", {},
                  {parameter("Level", "int"), state("A", "Anim/a"), state("B", "Anim/a"),
                   state("Hit", "Anim/hit"), transition("A", "B", {condition("Level", "greater", "0")}),
                   transition("any", "Hit", {condition("Level", "greater", "5")})}));
    // 1 passes "greater than 0" but not "greater than 5", so this moves A to B and leaves the
    // "any" transition untaken.
    animator->setInteger("Level", 1);
    scene.step(kFrame);
    EXPECT_EQ(animator->currentStateName(), "B");
    animator->setInteger("Level", 9);
    // "Level" stays 9 for all 30 frames, so the "any" condition keeps holding while "Hit" is
    // current. Entering it again each frame would fire the event at time 0 over and over.
    run(scene, 0.5f);
    EXPECT_EQ(animator->currentStateName(), "Hit");
    EXPECT_EQ(recorder->count("OnStart"), 1);  // entered once, not again every frame
}

TEST_F(AnimatorTest, UnknownParameterIsReportedOnceAndReadsAsZero) {
    addIntroClips(clips);
    build(introController());
    // Capture starts after the build, so what is counted comes from the four calls below: two
    // writes and two reads of the same unknown name, one warning.
    LogCapture log;
    animator->setInteger("Pocetak", 1);
    animator->setBool("Pocetak", true);
    EXPECT_EQ(animator->getInteger("Pocetak"), 0);
    EXPECT_FALSE(animator->getBool("Pocetak"));
    EXPECT_EQ(warningsContaining(log, "'Pocetak'"), 1);
    scene.step(kFrame);
    EXPECT_EQ(animator->currentStateName(), "Shown");
}

}  // namespace
}  // namespace atelier::testing
