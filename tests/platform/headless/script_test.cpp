// Input scripts: what the parser refuses (with the line), and a script played on the fixture scene
// giving the same end state as the harness's own gestures.
#include <gtest/gtest.h>

#include <array>

#include "platform/headless/fixture_components.h"
#include "platform/headless/headless_game.h"
#include "platform/headless/script.h"
#include "platform/headless/script_player.h"
#include "support/temp_dir.h"

namespace atelier {
namespace {

// Exercises input scripts in two stages: parseScript alone, on faulty and valid text, and then
// whole scripts played against a HeadlessGame. The player tests share one path, the fixture's
// play(), which parses the text, starts a ScriptPlayer and steps the engine frame by frame until
// the script finishes, quits or fails. What the script did is then read from the frame count, the
// returned error, the engine's clock, the held buttons or the TapRecorder on "Main Camera".
TEST(ScriptParser, RefusesFaultyLinesNamingTheLine) {
    struct Case {
        const char* text;
        int line;
    };
    for (Case c : {Case{"wait 10\nhop 3\n", 2}, Case{"tap Category_1 extra\n", 1}, Case{"wait -1", 1},
                   Case{"\n\n# fine\ntap \"open", 4}, Case{"key NoSuchKey", 1}, Case{"clock yesterday", 1},
                   Case{"drag \"x\" 1", 1}, Case{"pinch \"x\" wide", 1}, Case{"drag \"x\" 1 2 5 back", 1}}) {
        SCOPED_TRACE(c.text);
        ScriptError error;
        EXPECT_FALSE(parseScript(c.text, &error));
        EXPECT_EQ(error.line, c.line);
    }
}

TEST(ScriptParser, ReadsQuotedNamesCommentsAndOptionalArguments) {
    ScriptError error;
    auto commands = parseScript(
        "# first start\nwait 120\ntap \"Interfejs splash ekran_1\"  # play\n\ndrag \"item0_1\" 0 -200 5\n"
        "clock 2026-05-02T10:00:00\nclock +3600\nmessage \"GetJarReciverManager\" \"ReciveJar\" "
        "\"150\"\nquit\n",
        &error);
    ASSERT_TRUE(commands) << error.describe();
    // The comment and the blank line yield no command, which leaves wait, tap, drag, two clocks,
    // message and quit. The size is asserted because the checks below index into the list.
    ASSERT_EQ(commands->size(), 7u);
    EXPECT_EQ((*commands)[1].args, (std::vector<std::string>{"Interfejs splash ekran_1"}));
    EXPECT_EQ((*commands)[1].line, 3);
    // The object's name, two offsets and 5; the button left out adds no empty argument.
    EXPECT_EQ((*commands)[2].args.size(), 4u);
    EXPECT_EQ((*commands)[5].args[2], "150");
}

class ScriptPlayerTest : public ::testing::Test {
protected:
    ScriptPlayerTest() : game(options()) {}
    // Static, because it runs while game is still being constructed.
    static HeadlessOptions options() {
        HeadlessOptions o;
        o.scene = ::atelier::testing::sourceDir() / "tests/fixtures/scenes/buttons.scene.xml";
        o.registerTypes = ::atelier::testing::TapRecorder::registerType;
        return o;
    }
    // Plays the script to its end; the number of frames it took.
    int play(const std::string& text, std::optional<ScriptError>* failure = nullptr) {
        ScriptError error;
        auto commands = parseScript(text, &error);
        EXPECT_TRUE(commands) << error.describe();
        ScriptPlayer player(game.engine(), game.input(), game.clock(), *commands, true);
        player.start();
        int frames = 0;
        // The cap keeps a script that never ends from hanging the test; such a run returns 1000.
        while (!player.finished() && !player.quitRequested() && !player.error() && frames < 1000) {
            player.beforeFrame();
            game.engine().runFrame();
            player.afterFrame();
            ++frames;
        }
        if (failure) *failure = player.error();
        return frames;
    }
    HeadlessGame game;
};

TEST_F(ScriptPlayerTest, CommandsRunOneAfterAnotherOnFrames) {
    DateTime start = game.engine().now();
    int frames = play("clock +60\nwait 5\ntap \"Category_2\"\ntap \"item0_0\"\nkey Escape\n");
    // The wait takes five frames, each tap and the key two, and the clock command none: 11 in all.
    EXPECT_EQ(frames, 5 + 2 + 2 + 2);
    auto& main = *game.find("Main Camera")->getComponent<::atelier::testing::TapRecorder>();
    EXPECT_EQ(main.taps, (std::vector<std::string>{"Category_2"}));
    EXPECT_EQ(main.escapes, 1);
    EXPECT_EQ(game.engine().now().secondsSince(start), 60);
}

TEST_F(ScriptPlayerTest, TapOnAnInactiveObjectStopsTheScriptAtItsLine) {
    std::optional<ScriptError> failure;
    play("wait 1\ntap \"Secret button\"\ntap \"Category_1\"\n", &failure);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, 2);
    auto& main = *game.find("Main Camera")->getComponent<::atelier::testing::TapRecorder>();
    EXPECT_TRUE(main.taps.empty());
}

TEST_F(ScriptPlayerTest, ADragHoldsTheButtonItNames) {
    std::vector<std::array<bool, 3>> held;
    game.engine().setInputHook([this, &held](InputState& input) {
        // The hook has to apply the player's input itself, and before the buttons are read, or
        // held would miss this frame's state.
        game.input().apply(input, 1 / 60.f);
        held.push_back(input.buttonHeld);
    });
    play("drag \"Category_2\" 40 0 2 right\n");
    ASSERT_GE(held.size(), 3u);
    // The second frame falls inside the drag: "right" is index 1, and the other buttons stay up.
    EXPECT_EQ(held[1], (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(held.back(), (std::array<bool, 3>{false, false, false}));
}

TEST_F(ScriptPlayerTest, PressAndReleaseMakeATapOnlyOnTheSameObject) {
    play("press \"Category_2\"\nrelease \"Category_1\"\npress \"Category_2\"\nrelease \"Category_2\"\n");
    auto& main = *game.find("Main Camera")->getComponent<::atelier::testing::TapRecorder>();
    // The first pair presses one object and releases over another, so only the second pair leaves
    // an entry.
    EXPECT_EQ(main.taps, (std::vector<std::string>{"Category_2"}));
}

TEST_F(ScriptPlayerTest, PauseAndResumeReachTheComponents) {
    play("pause\nwait 1\nresume\n");
    auto& main = *game.find("Main Camera")->getComponent<::atelier::testing::TapRecorder>();
    EXPECT_EQ(main.pauses, (std::vector<bool>{true, false}));
}

TEST_F(ScriptPlayerTest, QuitEndsAfterItsFrame) {
    int frames = play("wait 3\nquit\nwait 100\n");
    // Three frames of waiting and one for quit. play() looks at quitRequested() only between
    // frames, so quit's own frame runs to its end, while the last wait would have made it over
    // 100.
    EXPECT_EQ(frames, 4);
}

}  // namespace
}  // namespace atelier
