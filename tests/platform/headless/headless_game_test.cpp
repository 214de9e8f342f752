// The headless harness drives a fixture scene by object names: taps through the camera that draws
// each object, drags, two-finger gestures, keys, messages, the wall clock and stored preferences.
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "platform/headless/fixture_components.h"
#include "platform/headless/headless_game.h"
#include "support/temp_dir.h"

namespace atelier {
namespace {

using testing::TapRecorder;

// Plays a small scene through HeadlessGame, steering it by object names and reading the results
// from the TapRecorder on each of two cameras. The options made here register that type so the
// scene file can use it, and carry a data folder only for the test that restarts the game. Input
// shows its effect as frames run, so the tests run frames before they check.
HeadlessOptions fixture(std::optional<std::filesystem::path> dataDir = std::nullopt) {
    HeadlessOptions options;
    options.scene = ::atelier::testing::sourceDir() / "tests/fixtures/scenes/buttons.scene.xml";
    options.dataDir = std::move(dataDir);
    options.registerTypes = TapRecorder::registerType;
    return options;
}

// Neither lookup is checked for null, so the scene must be loaded and hold this camera with a
// recorder on it.
TapRecorder& mainRecorder(HeadlessGame& game) {
    return *game.find("Main Camera")->getComponent<TapRecorder>();
}
TapRecorder& listRecorder(HeadlessGame& game) {
    return *game.find("scroll_Camera")->getComponent<TapRecorder>();
}

TEST(HeadlessGame, TapsReachTheObjectThroughTheCameraThatDrawsIt) {
    HeadlessGame game(fixture());
    ASSERT_TRUE(game.loaded());
    game.runFrames(2);
    EXPECT_TRUE(game.tap("Category_1"));
    EXPECT_TRUE(game.tap("item0_0"));  // drawn by the list camera in its own viewport
    // Each recorder casts its rays from its own camera, so a tap lands in one list and not in the
    // other.
    EXPECT_EQ(mainRecorder(game).taps, (std::vector<std::string>{"Category_1"}));
    EXPECT_EQ(listRecorder(game).taps, (std::vector<std::string>{"item0_0"}));
}

TEST(HeadlessGame, ObjectsOnSkippedLayersOrInactiveAreNotTapped) {
    HeadlessGame game(fixture());
    game.runFrames(1);
    // The result says that the object could be tapped, not that the game reacted: this tap returns
    // true, yet the recorder's ray passes the object by and notes nothing.
    EXPECT_TRUE(game.tap("Doll"));  // on "Water", which the main loop's mask skips
    EXPECT_FALSE(game.tap("Secret button"));
    EXPECT_FALSE(game.tap("No such object"));
    EXPECT_TRUE(mainRecorder(game).taps.empty());
}

TEST(HeadlessGame, PressHereReleaseThereIsNoTap) {
    HeadlessGame game(fixture());
    game.runFrames(1);
    EXPECT_TRUE(game.press("Category_1"));
    // The recorder compares the name under the press with the one under the release; here they
    // differ, so no tap is noted.
    EXPECT_TRUE(game.release("Category_2"));
    auto at = game.screenPointOf("Category_1");
    ASSERT_TRUE(at);
    EXPECT_TRUE(game.drag("Category_1", {0, -300}));
    EXPECT_TRUE(mainRecorder(game).taps.empty());
    // Moving by 3 ends over the same object and still counts as a tap, while the move by 300 above
    // ended off it.
    EXPECT_TRUE(game.drag("Category_1", {3, 0}));
    EXPECT_EQ(mainRecorder(game).taps, (std::vector<std::string>{"Category_1"}));
}

TEST(HeadlessGame, TwoFingerGesturesBeginMoveAndEnd) {
    HeadlessGame game(fixture());
    game.runFrames(1);
    EXPECT_TRUE(game.pinch("Doll", 1.5f, 6));
    TapRecorder& r = mainRecorder(game);
    // The recorder keeps the highest count over the frames, so it can be read once the gesture has
    // ended.
    EXPECT_EQ(r.maxTouches, 2);
    EXPECT_TRUE(r.sawTouchBegan);
    EXPECT_TRUE(r.sawTouchMoved);
    game.runFrames(2);
    EXPECT_TRUE(game.engine().input().touches.empty());
}

TEST(HeadlessGame, KeysMessagesAndTheClock) {
    HeadlessGame game(fixture());
    game.runFrames(1);
    game.key(Key::Escape);
    EXPECT_EQ(mainRecorder(game).escapes, 1);

    game.message("Main Camera", "OnMessage", "150");
    // A message to an unknown object must neither stop the run nor reach the camera's recorder.
    game.message("Nobody", "OnMessage", "lost");
    game.runFrames(1);
    EXPECT_EQ(mainRecorder(game).messages, (std::vector<std::string>{"150"}));

    DateTime before = game.engine().now();
    game.moveClock(86400);
    EXPECT_EQ(game.engine().now().secondsSince(before), 86400);
    // Ten frames add nothing to the day, 86400 seconds, that was set by hand.
    game.runFrames(10);
    EXPECT_EQ(game.engine().now().secondsSince(before), 86400)
        << "the headless wall clock moves only when told";
}

TEST(HeadlessGame, StoredPreferencesSurviveARestartInTheSameDataFolder) {
    ::atelier::testing::TempDir data;
    {
        // The inner block ends the first game before the second opens the same folder, so the
        // value can only come from what was saved.
        HeadlessGame first(fixture(data.path()));
        first.prefs().setInt("myMoney", 1000);
        first.prefs().save();
    }
    HeadlessGame second(fixture(data.path()));
    EXPECT_EQ(second.prefs().getInt("myMoney"), 1000);
    EXPECT_EQ(second.dataDir(), data.path());
}

// Input filters run after the script's input, in the order added, and a filter may take itself off
// while it runs.
TEST(HeadlessGame, InputFiltersChangeTheFramesInputAfterTheScript) {
    HeadlessGame game(fixture());
    ASSERT_TRUE(game.loaded());
    std::vector<std::string> seen;
    const int first = game.engine().addInputFilter([&](InputState& in) {
        seen.push_back(in.keyPressed(Key::Tab) ? "tab" : "none");
        if (in.keyPressed(Key::Tab)) in.keysPressed.insert(Key::Return);
    });
    int second = 0;
    // The filter captures second by reference because its id is known only once addInputFilter
    // returns; it first runs in a later frame, when the id is set.
    second = game.engine().addInputFilter([&](InputState& in) {
        seen.push_back(in.keyPressed(Key::Return) ? "return" : "quiet");
        game.engine().removeInputFilter(second);
    });
    game.input().queueKey(Key::Tab);  // down one frame, up the next
    game.runFrames(1);
    EXPECT_TRUE(game.engine().input().keyPressed(Key::Return));
    game.runFrames(1);
    game.engine().removeInputFilter(first);
    game.runFrames(1);
    // Frame one gives "tab", then "return", as the second filter sees the key the first one added
    // and removes itself. Frame two gives "none" from the first filter alone, and frame three adds
    // nothing because that one is gone too.
    EXPECT_EQ(seen, (std::vector<std::string>{"tab", "return", "none"}));
}

}  // namespace
}  // namespace atelier
