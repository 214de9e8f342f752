// Keyboard and game controller play in the desktop window, through SDL's own events: a purchase
// made with the keys alone and one made with a pad alone, the pad's other controls, and a
// controller plugged in while the game runs.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "browser/quad_item.h"
#include "catalogue/my_player.h"
#include "catalogue/parser.h"
#include "engine/anim/animation_player.h"
#include "engine/scene/camera.h"
#include "game_services/input.h"
#include "localization/language_manager.h"
#include "screen/focus_ring.h"
#include "viewer/rotate_girl.h"
#include "window_game.h"

namespace atelier {
namespace {

// A category and the position of an item in it that is for sale, among the first tiles.
std::pair<int, int> itemForSale() {
    // Nine categories at most, because the keyboard test opens one with a digit key from 1 to 9;
    // the first item that is not free wins.
    for (size_t c = 0; c < Parser::listCategories.size() && c < 9; ++c) {
        const auto& items = Parser::listCategories[c].listItems;
        for (size_t i = 0; i < items.size() && i < 3; ++i)
            if (!items[i]->isFree) return {int(c), int(i)};
    }
    // No match gives -1 for both, which SetUp turns into a failure before a test can use it as an
    // index.
    return {-1, -1};
}

// With a start position of 0, rfind can match only at the beginning, so this is a plain prefix
// test.
bool isTile(const std::string& name) {
    return name.rfind("item0_", 0) == 0;
}

// Skips the six characters of "item0_", so "item0_2" gives 2. Ask isTile first: stoi throws when
// no number follows.
int tileNumber(const std::string& name) {
    return std::stoi(name.substr(6));
}

// Fixture for both ways of play: it picks an item for sale once, and the helpers read that same
// item's tile, price and ownership. The pad helpers push bare SDL events, so no device is needed.
class WindowPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.ready()) << "no game in a window: " << game.error();
        ASSERT_TRUE(game.startOnDressUp());
        ring = componentOf<FocusRing>(game.scene().find("Focus ring"));
        ASSERT_NE(ring, nullptr);
        std::tie(category, position) = itemForSale();
        ASSERT_GE(category, 0) << "the catalogue has no item for sale on the first screen";
        game.object("Main Camera2").getComponent<AnimationPlayer>()->stop();
    }
    void TearDown() override {
        // The flag is static and would carry over into the next test's game if a test stopped
        // while in photo mode.
        MyPlayer::isInPhotoMode = false;
        Input::reset();
        LanguageManager::reset();
    }

    // Both pad helpers send the same instance id, so buttons and axes appear to come from one
    // controller.
    static void padButton(SDL_GameControllerButton button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = 7;
        e.cbutton.button = Uint8(button);
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        testing::WindowGame::push(e);
    }
    // A stick sends an event only when it moves, so a value lasts until the next one; the tests
    // push 0 themselves to let go.
    static void padAxis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = 7;
        e.caxis.axis = Uint8(axis);
        e.caxis.value = value;
        testing::WindowGame::push(e);
    }
    // Press and release each get a frame, so the button is seen held before it is seen up.
    void pressPad(SDL_GameControllerButton button) {
        padButton(button, true);
        game.runFrames(1);
        padButton(button, false);
        game.runFrames(1);
    }
    std::string focused() { return ring->focused() ? ring->focused()->name() : std::string("(none)"); }
    std::string tile() const { return "item0_" + std::to_string(position); }
    QuadItem* quad() { return game.scene().find(tile())->getComponent<QuadItem>(); }
    int price() const { return Parser::listCategories[size_t(category)].listItems[size_t(position)]->price; }
    // The chosen item started with isFree false, so true here means that the purchase went
    // through.
    bool owned() const {
        return Parser::listCategories[size_t(category)].listItems[size_t(position)]->isFree;
    }

    testing::WindowGame game;
    FocusRing* ring = nullptr;
    int category = -1;
    int position = -1;
};

TEST_F(WindowPlayTest, APurchaseByKeyboardAlone) {
    // SDL's digit keycodes are consecutive, so category 2 is opened by the 3 key.
    game.pressKey(SDLK_1 + category);
    game.runFrames(90);
    ASSERT_EQ(Parser::currentCategory, category);
    // The 30 presses are only a bound; if the ring never reaches the tile, the assertion after the
    // loop reports where it stopped.
    for (int i = 0; i < 30 && focused() != tile(); ++i)
        game.pressKey(SDLK_TAB);
    ASSERT_EQ(focused(), tile());

    // The first press only brings up the buy button and the money stays at 1000; the second press,
    // on that button, pays.
    game.pressKey(SDLK_RETURN);
    game.runFrames(30);
    EXPECT_TRUE(quad()->isBuyShown());
    EXPECT_EQ(MyPlayer::myMoney, 1000);

    game.pressKey(SDLK_SPACE);
    game.runFrames(60);
    EXPECT_TRUE(owned());
    EXPECT_EQ(MyPlayer::myMoney, 1000 - price());
}

TEST_F(WindowPlayTest, APurchaseByPadAlone) {
    // The shoulder button steps one category on from none open, hence <=: category 2 takes three
    // presses, through 0 and 1.
    for (int i = 0; i <= category; ++i) {
        pressPad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        game.runFrames(90);
    }
    ASSERT_EQ(Parser::currentCategory, category);
    pressPad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // shows the ring
    ASSERT_TRUE(ring->showing());
    for (int i = 0; i < 30 && focused() != tile(); ++i) {
        // Right to the list's column (the coins, then the filter chips over the tiles), then down.
        const bool overTheList = focused() == "InApp" || focused().starts_with("Filter_");
        // Off the list the way is right, on the coins or chips it is down, and among the tiles the
        // number decides. For position 1, item0_0 goes down and item0_2 goes up. The isTile test
        // must come before tileNumber, which cannot read other names.
        if (!isTile(focused()) && !overTheList)
            pressPad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        else if (!isTile(focused()) || tileNumber(focused()) < position)
            pressPad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        else
            pressPad(SDL_CONTROLLER_BUTTON_DPAD_UP);
    }
    ASSERT_EQ(focused(), tile());

    pressPad(SDL_CONTROLLER_BUTTON_A);
    game.runFrames(30);
    EXPECT_TRUE(quad()->isBuyShown());
    pressPad(SDL_CONTROLLER_BUTTON_A);
    game.runFrames(60);
    EXPECT_TRUE(owned());
    EXPECT_EQ(MyPlayer::myMoney, 1000 - price());
}

TEST_F(WindowPlayTest, TheLeftStickMovesTheRingAndTheRightStickTurnsTheDoll) {
    padAxis(SDL_CONTROLLER_AXIS_LEFTY, 32767);  // down
    game.runFrames(1);
    ASSERT_TRUE(ring->showing());
    const std::string first = focused();
    // Centred for a frame, so the second tilt arrives as a new push and not as the first one still
    // held.
    padAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    game.runFrames(1);
    padAxis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    game.runFrames(1);
    EXPECT_NE(focused(), first);
    padAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);

    SceneObject& pedestal = game.object("Postolje");
    const Quat before = pedestal.rotation();
    padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    game.runFrames(10);
    padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
    game.runFrames(1);
    EXPECT_NE(pedestal.rotation(), before);
    EXPECT_TRUE(ring->showing()) << "turning the doll leaves the ring where it is";
}

TEST_F(WindowPlayTest, BGoesBackAndTheTriggersZoomInPhotoMode) {
    game.quickClick(game.pointOf("ScreenShot"));
    game.runFrames(60);
    ASSERT_TRUE(MyPlayer::isInPhotoMode);
    EXPECT_FALSE(ring->showing()) << "the click hid the ring";
    Camera* doll = game.controller().rotationScript->thisCamera;
    const float wide = doll->fieldOfView;
    // A trigger rests at 0 and is fully pulled at 32767; a smaller field of view means the camera
    // has zoomed in.
    padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    game.runFrames(20);
    padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    game.runFrames(1);
    EXPECT_LT(doll->fieldOfView, wide);

    pressPad(SDL_CONTROLLER_BUTTON_B);
    game.runFrames(90);
    EXPECT_FALSE(MyPlayer::isInPhotoMode);
}

// SDL's virtual joystick stands for a controller plugged in while the game runs.
TEST_F(WindowPlayTest, AControllerPluggedInWhileTheGameRunsWorksAtOnce) {
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) GTEST_SKIP() << "no virtual joysticks in this SDL: " << SDL_GetError();
    // The hidden test window never has the focus, and SDL drops a pad's input without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    game.runFrames(2);
    EXPECT_EQ(game.engine().input().pad.connected, 1);
    // The test needs a handle of its own to set the virtual button. SDL counts the opens of a
    // joystick, so closing this one leaves the game's handle alone.
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    // The new state reaches the game only when SDL next updates its joysticks, so frames must run
    // between press and release or the press would be lost.
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    game.runFrames(2);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
    game.runFrames(2);
    // The first press from the pad brings up the ring, on "Back", rather than needing a ring
    // already there.
    EXPECT_TRUE(ring->showing());
    EXPECT_EQ(focused(), "Back");
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    game.runFrames(2);
    EXPECT_EQ(game.engine().input().pad.connected, 0);
}

}  // namespace
}  // namespace atelier
