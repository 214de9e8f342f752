#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "engine/anim/animation_player.h"
#include "engine/scene/scene.h"

namespace atelier::testing {
namespace {

// A panel as the game's sliding panels are set up: a player (not playing by itself) with one clip,
// played forward to come in and backward to go out, and an event recorder.
struct Panel {
    SceneObject* object = nullptr;
    AnimationPlayer* player = nullptr;
    EventRecorder* recorder = nullptr;
};

Panel addPanel(Scene& scene, std::shared_ptr<AnimationClip> clip) {
    auto tree = std::make_unique<SceneObject>("Panel");
    Panel panel;
    panel.player = tree->addComponent<AnimationPlayer>();
    panel.player->playAutomatically = false;
    panel.player->clip = std::move(clip);
    panel.recorder = tree->addComponent<EventRecorder>();
    panel.object = scene.add(std::move(tree));
    return panel;
}

class ClipEventsTest : public ::testing::Test {
protected:
    void SetUp() override { registerEventRecorder(); }

    void build(std::shared_ptr<AnimationClip> clip) {
        name = clip->name;
        Panel panel = addPanel(scene, std::move(clip));
        object = panel.object;
        player = panel.player;
        recorder = panel.recorder;
    }

    void playFrom(float normalizedTime, float speed) { player->playFrom(name, normalizedTime, speed); }

    AnimationState& state() { return *player->state(name); }
    float y() const { return object->localPosition().y; }

    Scene scene;
    SceneObject* object = nullptr;
    AnimationPlayer* player = nullptr;
    EventRecorder* recorder = nullptr;
    std::string name;
};

TEST_F(ClipEventsTest, EventsFireInTheOrderOfPlayInEitherDirection) {
    struct Case {
        float from;
        float speed;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases{
        {0, 1, {"Mark:start", "Mark:middle", "Mark:end"}},
        {0.99999f, -1, {"Mark:middle", "Mark:start"}},  // going out from just short of the end
        {1, -1, {"Mark:end", "Mark:middle", "Mark:start"}},
        {0.5f, 1, {"Mark:middle", "Mark:end"}},  // the time a play starts from counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.from << " at speed " << c.speed);
        Scene fresh;
        auto clip = slideClip("Share ikone dolaze", 0.5f, 0, 2);
        addEvent(*clip, 0, "Mark", std::string("start"));
        addEvent(*clip, 0.25f, "Mark", std::string("middle"));
        addEvent(*clip, 0.5f, "Mark", std::string("end"));
        Panel panel = addPanel(fresh, clip);
        panel.player->playFrom(clip->name, c.from, c.speed);
        run(fresh, 1.0f);
        EXPECT_EQ(panel.recorder->calls, c.calls);
    }
}

TEST_F(ClipEventsTest, EndOfForwardPlayFiresOnceWithTheEndPoseWritten) {
    auto clip = slideClip("Fotka dolazi", 0.5f, 0, -3.2f);
    addEvent(*clip, 0.5f, "OnEnd");
    build(clip);
    float yAtEvent = 0;
    float speedAtEvent = 0;
    recorder->inside = [&](const std::string&) {
        yAtEvent = y();
        speedAtEvent = state().speed;
    };
    playFrom(0, 1);
    run(scene, 2.0f);
    EXPECT_EQ(recorder->count("OnEnd"), 1);
    EXPECT_FLOAT_EQ(yAtEvent, -3.2f);
    EXPECT_FLOAT_EQ(speedAtEvent, 1.0f);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(ClipEventsTest, EndOfBackwardPlayFiresTheStartEventOnceAtSpeedMinusOne) {
    // The accessory reset panel: its clip calls the panel at time 0, which acts only when the
    // panel is leaving.
    auto clip = slideClip("Reset idugmici izlaze", 0.5f, 0, -3.2f);
    addEvent(*clip, 0, "OnStart");
    build(clip);
    std::vector<float> speeds;
    std::vector<float> ys;
    recorder->inside = [&](const std::string&) {
        speeds.push_back(state().speed);
        ys.push_back(y());
    };
    playFrom(0, 1);
    run(scene, 1.0f);
    playFrom(0.99999f, -1);
    run(scene, 1.0f);
    EXPECT_EQ(speeds, (std::vector<float>{1, -1}));
    ASSERT_EQ(ys.size(), 2u);
    EXPECT_FLOAT_EQ(ys[1], 0.0f);  // the panel is back at its start when it is told
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(ClipEventsTest, AnEventAtTheBackwardEndMayPlayTheClipForwardAgain) {
    // The gift card: once the new-items card has left, the teaser comes in with the same clip.
    auto clip = slideClip("Inapp izlazi", 0.5f, 0, 4);
    addEvent(*clip, 0, "OnStart");
    build(clip);
    int replays = 0;
    recorder->inside = [&](const std::string&) {
        if (state().speed != -1 || replays > 0) return;
        ++replays;
        player->stop(name);
        playFrom(0, 1);
    };
    playFrom(0.99999f, -1);
    run(scene, 1.5f);
    EXPECT_EQ(replays, 1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(y(), 4.0f);
    EXPECT_EQ(recorder->count("OnStart"), 2);  // the end going out, the start coming back in
}

TEST_F(ClipEventsTest, SettingTheTimeOfAPlayingStateCountsAsANewStart) {
    auto clip = slideClip("Inapp izlazi", 0.5f, 0, 4);
    addEvent(*clip, 0, "OnStart");
    build(clip);
    playFrom(0.99999f, -1);
    run(scene, 0.1f);
    ASSERT_TRUE(player->isPlaying());

    playFrom(0, 1);  // still playing, so play() leaves it running from the time just set
    scene.step(kFrame);
    EXPECT_EQ(recorder->count("OnStart"), 1);
}

TEST_F(ClipEventsTest, LoopingClipFiresOncePerPassEvenInALongFrame) {
    auto clip = slideClip("Free coins skace", 0.5f, 0, 1, WrapMode::Loop);
    addEvent(*clip, 0.25f, "OnEnd");
    build(clip);
    playFrom(0, 1);
    run(scene, 1.6f);  // passes at 0.25, 0.75 and 1.25
    EXPECT_EQ(recorder->count("OnEnd"), 3);

    scene.step(1.0f);  // two more passes in one frame
    EXPECT_EQ(recorder->count("OnEnd"), 5);
}

TEST_F(ClipEventsTest, AnEventThatSwitchesTheObjectOffEndsTheFrameForItsPlayer) {
    auto clip = slideClip("Buy se sklanja", 0.5f, 0, 1);
    addEvent(*clip, 0.5f, "OnEnd");
    addEvent(*clip, 0.5f, "Mark", std::string("after"));
    build(clip);
    recorder->inside = [&](const std::string& call) {
        if (call == "OnEnd") object->setActive(false);
    };
    playFrom(0, 1);
    run(scene, 1.0f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"OnEnd"}));
    EXPECT_FALSE(player->isPlaying());

    object->setActive(true);
    run(scene, 0.2f);
    EXPECT_EQ(recorder->calls.size(), 1u);
}

TEST_F(ClipEventsTest, AnEventThatDestroysTheObjectIsTheLastThingItsPlayerDoes) {
    auto clip = slideClip("Buy se sklanja", 0.5f, 0, 1);
    addEvent(*clip, 0.5f, "OnEnd");
    addEvent(*clip, 0.5f, "Mark", std::string("after"));
    build(clip);
    recorder->inside = [&](const std::string&) { scene.destroy(object); };
    playFrom(0, 1);
    run(scene, 1.0f);
    EXPECT_EQ(scene.find("Panel"), nullptr);
}

TEST_F(ClipEventsTest, AnEventNoComponentAnswersIsReportedOnce) {
    auto clip = slideClip("Fotka dolazi", 0.5f, 0, 1, WrapMode::Loop);
    addEvent(*clip, 0.25f, "EndAnimation");
    build(clip);
    LogCapture log;
    playFrom(0, 1);
    run(scene, 2.0f);
    EXPECT_EQ(warningsContaining(log, "'EndAnimation'"), 1);
    EXPECT_EQ(warningsContaining(log, "'Fotka dolazi'"), 1);
    EXPECT_EQ(warningsContaining(log, "'Panel'"), 1);
}

}  // namespace
}  // namespace atelier::testing
