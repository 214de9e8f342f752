/*
 * Drives one player by hand-stepped frames and reads its effect from the position of a single
 * object. One clip moves local y and its partner moves local x, so a test can tell which of two
 * clips wrote in a frame. A test builds the object first, then sets times and speeds on the
 * states, then starts play and steps the scene. Playback comes in two forms: a clip's own state,
 * started by name, and queued copies, whose pointers the tests keep to adjust them before the next
 * step.
 */
#include "engine/anim/animation_player.h"

#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "engine/scene/scene.h"

namespace atelier::testing {
namespace {

// "Panel" with a player (not playing by itself) and an event recorder.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override { registerEventRecorder(); }

    // Needs at least one clip: the first becomes the default that play() without a name starts.
    // The player is filled in before scene.add, because a player that plays automatically is
    // already playing when build returns.
    void build(std::vector<std::shared_ptr<AnimationClip>> clips, bool playAutomatically = false) {
        auto tree = std::make_unique<SceneObject>("Panel");
        player = tree->addComponent<AnimationPlayer>();
        player->playAutomatically = playAutomatically;
        player->clip = clips.front();
        player->clips = clips;
        recorder = tree->addComponent<EventRecorder>();
        object = scene.add(std::move(tree));
    }

    float y() const { return object->localPosition().y; }
    float x() const { return object->localPosition().x; }

    Scene scene;
    SceneObject* object = nullptr;
    AnimationPlayer* player = nullptr;
    EventRecorder* recorder = nullptr;
};

// Retargets slideClip's curve from component 1 (y) to 0 (x), so this clip can run beside a y clip
// without both writing the same value.
std::shared_ptr<AnimationClip> slideX(std::string name, float length, float toX) {
    auto clip = slideClip(std::move(name), length, 0, toX);
    clip->curves[0].property = {PropertyGroup::LocalPosition, 0};
    return clip;
}

TEST_F(PlayerTest, BackwardPlayFromNearTheEndRunsToTheStartAndStops) {
    build({slideClip("Inapp izlazi", 0.5f, 0, -3.2f)});
    AnimationState* state = player->state("Inapp izlazi");
    ASSERT_NE(state, nullptr);
    // In seconds this is 0.99999 * 0.5 = 0.499995. One frame back leaves 0.483328, so y is -3.2 *
    // 0.966657, about -3.0933.
    state->setNormalizedTime(0.99999f);
    state->speed = -1;
    ASSERT_TRUE(player->play("Inapp izlazi"));

    scene.step(kFrame);
    EXPECT_NEAR(y(), -3.2f * (0.499995f - kFrame) / 0.5f, 1e-4f);
    EXPECT_TRUE(player->isPlaying("Inapp izlazi"));

    // About 29 more frames reach time 0, so the 60 run here also cover the frames after the stop.
    run(scene, 1.0f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(y(), 0.0f);
    EXPECT_FLOAT_EQ(state->time, 0.0f);
    EXPECT_FLOAT_EQ(state->speed, -1.0f);  // the game reads the speed after the clip ended
}

TEST_F(PlayerTest, PlayGoesOnFromTheStateTimeAndNeverRewindsAPlayingState) {
    build({slideClip("Slide", 1.0f, 0, 10)});
    AnimationState* state = player->state("Slide");
    state->time = 0.5f;
    player->play("Slide");
    scene.step(kFrame);
    EXPECT_NEAR(y(), 5 + 10 * kFrame, 1e-4f);

    run(scene, 0.1f);
    float before = state->time;
    // Playing a state that is already running succeeds but leaves its time alone. A rewind would
    // leave the time near one frame instead of before + kFrame.
    EXPECT_TRUE(player->play("Slide"));
    scene.step(kFrame);
    EXPECT_NEAR(state->time, before + kFrame, 1e-5f);
}

TEST_F(PlayerTest, PlayingAnotherClipStopsAndRewindsTheFirst) {
    build({slideClip("Up", 1.0f, 0, 10), slideX("Right", 1.0f, 4)});
    player->play("Up");
    run(scene, 0.5f);
    // About 5 after half of the one-second clip. The exact comparison below holds because stopping
    // "Up" rewinds its time without writing the pose for time 0.
    float heldY = y();

    player->play("Right");
    run(scene, 0.25f);
    EXPECT_FALSE(player->isPlaying("Up"));
    EXPECT_FLOAT_EQ(player->state("Up")->time, 0.0f);
    EXPECT_FLOAT_EQ(y(), heldY);  // a stopped state writes nothing
    EXPECT_NEAR(x(), 1.0f, 1e-3f);
}

TEST_F(PlayerTest, OnceClipStopsAtItsEndKeepingTheEndPose) {
    build({slideClip("Slide", 0.5f, 0, -3.2f)});
    player->play();
    run(scene, 1.0f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(y(), -3.2f);
    EXPECT_FLOAT_EQ(player->state("Slide")->time, 0.0f);

    // The stop reset the time but left y at -3.2. Moving the object by hand shows that the stopped
    // state no longer writes: y stays 7.
    object->setLocalPosition({0, 7, 0});
    run(scene, 0.1f);
    EXPECT_FLOAT_EQ(y(), 7.0f);
}

TEST_F(PlayerTest, CompleteOthersCopyStartsOnlyAfterTheOthersStopped) {
    build({slideClip("Up", 0.5f, 0, 1), slideX("Right", 0.5f, 2)});
    player->play("Up");
    AnimationState* copy = player->queue("Right", QueueMode::CompleteOthers);
    ASSERT_NE(copy, nullptr);

    run(scene, 0.25f);
    EXPECT_FALSE(copy->enabled());
    EXPECT_TRUE(player->isPlaying("Right"));  // waiting counts
    EXPECT_FLOAT_EQ(x(), 0.0f);

    // "Up" needs about 15 more frames, which leaves the copy roughly 0.25 s of its 0.5 s and x
    // near 1. The loose bounds avoid depending on the exact frame in which the copy starts.
    run(scene, 0.5f);
    EXPECT_FLOAT_EQ(y(), 1.0f);
    EXPECT_GT(x(), 0.0f);
    EXPECT_LT(x(), 2.0f);

    run(scene, 0.5f);
    EXPECT_FLOAT_EQ(x(), 2.0f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->state("Right")->enabled());  // the copy played, not the clip's own state
}

TEST_F(PlayerTest, QueuedCopiesRunBackwardOneAfterTheOther) {
    // Leaving photo mode: the first copy plays now, the second once it has finished.
    build({slideClip("anim_screenShotRight", 0.5f, 0, 1), slideX("Foto mode", 0.5f, 2)});
    // The pose two finished forward clips would leave. The waiting copy writes nothing, so x must
    // already be 2 for the check made while the first copy runs.
    object->setLocalPosition({2, 1, 0});
    AnimationState* first = player->queue("anim_screenShotRight", QueueMode::PlayNow);
    AnimationState* second = player->queue("Foto mode", QueueMode::CompleteOthers);
    // Both copies get their speed and time before any frame is stepped, the waiting one included.
    // 0.9999 of 0.5 s is 0.49995 s.
    for (AnimationState* s : {first, second}) {
        s->speed = -1;
        s->setNormalizedTime(0.9999f);
    }

    run(scene, 0.25f);
    EXPECT_LT(y(), 1.0f);
    EXPECT_FLOAT_EQ(x(), 2.0f);

    run(scene, 1.0f);
    EXPECT_FLOAT_EQ(y(), 0.0f);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(PlayerTest, PlayNowCopyStartsAtOnceAndGoesAwayWhenItStops) {
    build({slideClip("Up", 0.5f, 0, 1), slideX("Right", 0.25f, 2)});
    player->play("Up");
    AnimationState* copy = player->queue("Right", QueueMode::PlayNow);
    EXPECT_TRUE(copy->enabled());

    scene.step(kFrame);
    EXPECT_GT(x(), 0.0f);
    EXPECT_GT(y(), 0.0f);

    // With the step above this makes 19 frames, about 0.317 s: past the copy's 0.25 s, short of
    // the 0.5 s of "Up".
    run(scene, 0.3f);
    EXPECT_FALSE(player->isPlaying("Right"));
    EXPECT_TRUE(player->isPlaying("Up"));
    EXPECT_FLOAT_EQ(x(), 2.0f);
}

TEST_F(PlayerTest, AnEventMayStopAndResampleThePlayerWhileItsCopiesAdvance) {
    auto first = slideClip("Up", 0.5f, 0, 1);
    addEvent(*first, 0.1f, "OnEnd");
    build({first, slideX("Right", 0.5f, 2)});
    // Runs while the player is still advancing its copies, and stop() drops those same copies. The
    // player has to survive its list changing in the middle of the walk, and the nested sample().
    recorder->inside = [&](const std::string&) {
        player->stop();
        player->play("Right");
        player->sample();
    };
    player->queue("Up", QueueMode::PlayNow);
    // A second running copy, so the list still holds another entry when the event of the first one
    // fires.
    player->queue("Right", QueueMode::PlayNow);
    run(scene, 0.2f);
    EXPECT_EQ(recorder->count("OnEnd"), 1);
    EXPECT_TRUE(player->isPlaying("Right"));
    EXPECT_FALSE(player->isPlaying("Up"));
}

// Covers a running state, a copy still waiting and a copy already playing. The long run after the
// stop would give a surviving "Right" copy time to move x.
TEST_F(PlayerTest, StopRewindsEveryStateAndDropsQueuedCopies) {
    build({slideClip("Up", 0.5f, 0, 1), slideX("Right", 0.5f, 2)});
    player->play("Up");
    player->queue("Right", QueueMode::CompleteOthers);
    player->queue("Up", QueueMode::PlayNow);
    run(scene, 0.1f);

    player->stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->state("Up")->time, 0.0f);
    run(scene, 1.0f);
    EXPECT_FLOAT_EQ(x(), 0.0f);
}

TEST_F(PlayerTest, PlayAutomaticallyStartsTheDefaultClipOnAwake) {
    build({slideClip("Idle", 1.0f, 0, 1, WrapMode::Loop)}, true);
    EXPECT_TRUE(player->isPlaying("Idle"));
    run(scene, 0.5f);
    EXPECT_NEAR(y(), 0.5f, 1e-3f);
}

// Three different calls ask for the missing clip, yet its quoted name turns up in a single
// warning.
TEST_F(PlayerTest, UnknownClipIsRefusedAndReportedOnce) {
    build({slideClip("Slide", 1.0f, 0, 1)});
    LogCapture log;
    EXPECT_FALSE(player->play("Nope"));
    EXPECT_EQ(player->state("Nope"), nullptr);
    EXPECT_EQ(player->queue("Nope", QueueMode::PlayNow), nullptr);
    EXPECT_EQ(warningsContaining(log, "'Nope'"), 1);
    EXPECT_EQ(warningsContaining(log, "'Panel'"), 1);
}

TEST_F(PlayerTest, SampleWritesThePoseOfPlayingStatesWithoutAdvancing) {
    build({slideClip("Slide", 1.0f, 0, 10)});
    // 0.25 of a one-second clip gives y = 10 * 0.25 = 2.5. No frame is stepped, so the pose can
    // come only from sample().
    player->state("Slide")->setNormalizedTime(0.25f);
    player->play("Slide");
    player->sample();
    EXPECT_FLOAT_EQ(y(), 2.5f);
    EXPECT_FLOAT_EQ(player->state("Slide")->time, 0.25f);
}

TEST_F(PlayerTest, ACopyOfThePlayerHasItsClipsButNoPlayheads) {
    build({slideClip("Slide", 1.0f, 0, 10)});
    player->play("Slide");
    run(scene, 0.2f);

    // The original is about 0.2 s into its clip here, so a zero time in the copy shows that the
    // playhead was not carried over.
    SceneObject* copy = scene.instantiate(*object);
    auto* copied = copy->getComponent<AnimationPlayer>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied->state("Slide"), nullptr);
    EXPECT_FALSE(copied->isPlaying());
    EXPECT_FLOAT_EQ(copied->state("Slide")->time, 0.0f);
}

}  // namespace
}  // namespace atelier::testing
