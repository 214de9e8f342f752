// SDL's events as the engine's input: the mouse, fingers with their phases (including a two-finger
// pinch), keys, the wheel and the window's size, frame by frame; a button changes at most once a frame.
#include "platform/sdl/input_translator.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <set>
#include <utility>
#include <vector>

namespace atelier {
namespace {

// The expected positions below follow from this size. SDL counts rows from the top and the engine
// from the bottom, so mouse row y becomes 240 - 1 - y, while a finger's fraction y becomes (1 - y)
// * 240.
constexpr ScreenSize kScreen{320, 240};
// Shared by all the finger events here, so only the finger id tells one finger from another.
constexpr SDL_TouchID kTouchScreen = 7;

// SDL gives a finger's place as fractions of the window, 0 to 1 from the top left, and its time in
// milliseconds. The time matters: a touch's deltaTime and tapCount are worked out from it.
SDL_Event fingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, Uint32 ms) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = kTouchScreen;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.timestamp = ms;
    return e;
}

// A `which` of 0 stands for a real mouse; SDL_TOUCH_MOUSEID marks an event that SDL derived from a
// finger.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

SDL_Event keyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

// The whole and the precise amount are filled in alike, as SDL does for a wheel with plain
// notches, so the expected result is the same whichever of them is read.
SDL_Event wheelEvent(int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.preciseY = float(y);
    e.wheel.direction = direction;
    e.wheel.which = which;
    return e;
}

// For a size change the two data fields carry the new width and height; for a change of focus they
// mean nothing and stay 0.
SDL_Event windowEvent(Uint8 event, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = w;
    e.window.data2 = h;
    return e;
}

// The engine's side of a frame: the edges clear, the translator starts the frame, events arrive.
class InputTranslatorTest : public ::testing::Test {
protected:
    // The order matters: the translator's beginFrame can itself raise edges, from changes held
    // back in the frame before, and clearing the input after it would lose them. `seconds` is on
    // the same clock as the events' milliseconds.
    void frame(const std::vector<SDL_Event>& events, double seconds) {
        input.beginFrame();
        translator.beginFrame(input, seconds);
        for (const SDL_Event& e : events)
            translator.translate(e, input);
    }
    // Looks a touch up by the engine's id, not SDL's, so tests need not rely on the order of the
    // list. The result is null when no touch has the id, and it points into input.touches, so it
    // must be fetched again after each frame.
    const Touch* touch(int fingerId) const {
        for (const Touch& t : input.touches)
            if (t.fingerId == fingerId) return &t;
        return nullptr;
    }

    // Keeps fingers, held-back changes and the screen size from frame to frame; each test gets a
    // new one with its fixture.
    InputTranslator translator{kScreen};
    InputState input;
};

TEST_F(InputTranslatorTest, TheMouseIsThePointerWithItsButtonsAndRowsCountFromTheBottom) {
    frame({mouseMotion(10, 20)}, 0);
    // Row 20 from the top is 240 - 1 - 20 = 219 from the bottom.
    EXPECT_EQ(input.pointerPosition, Vec3(10, 219, 0));

    // A button event moves the pointer as well, with no motion event needed; the top row, 0,
    // becomes 239.
    frame({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 0)}, 0.016);
    EXPECT_EQ(input.pointerPosition, Vec3(30, 239, 0));
    EXPECT_TRUE(input.buttonPressed[0]);
    EXPECT_TRUE(input.buttonHeld[0]);

    // Pressed is an edge that lasts one frame, while held lasts until the release: the left button
    // is now only held, and the right one has its own edge.
    frame({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 0)}, 0.033);
    EXPECT_FALSE(input.buttonPressed[0]);
    EXPECT_TRUE(input.buttonHeld[0]);
    EXPECT_TRUE(input.buttonPressed[1]);

    frame({mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 31, 1)}, 0.05);
    EXPECT_TRUE(input.buttonReleased[0]);
    EXPECT_FALSE(input.buttonHeld[0]);
    EXPECT_TRUE(input.buttonHeld[1]);
    EXPECT_TRUE(input.touches.empty());
}

// SDL can send a finger both as a touch and as a mouse event. Taking both would count the finger
// twice, so those marked SDL_TOUCH_MOUSEID must leave the pointer, buttons and wheel as they were.
TEST_F(InputTranslatorTest, MouseEventsThatSdlMakesUpFromTouchesAreIgnored) {
    frame({mouseMotion(100, 100, SDL_TOUCH_MOUSEID),
           mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100, SDL_TOUCH_MOUSEID),
           wheelEvent(3, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID)},
          0);
    EXPECT_EQ(input.pointerPosition, Vec3(0));
    EXPECT_FALSE(input.buttonHeld[0]);
    EXPECT_EQ(input.wheel, 0);
}

TEST_F(InputTranslatorTest, AFingerGoesThroughItsPhasesAndDrivesThePointer) {
    frame({fingerEvent(SDL_FINGERDOWN, 41, 0.25f, 0.5f, 1000)}, 1.0);
    ASSERT_EQ(input.touches.size(), 1u);
    // The engine's ids are small numbers counted from 0, whatever number SDL gave the finger (41
    // here).
    EXPECT_EQ(input.touches[0].fingerId, 0);
    EXPECT_EQ(input.touches[0].phase, TouchPhase::Began);
    // 0.25 * 320 = 80 across, and (1 - 0.5) * 240 = 120 up from the bottom.
    EXPECT_EQ(input.touches[0].position, Vec2(80, 120));
    EXPECT_EQ(input.touches[0].tapCount, 1);
    EXPECT_EQ(input.pointerPosition, Vec3(80, 120, 0));
    EXPECT_TRUE(input.buttonPressed[0]);

    frame({fingerEvent(SDL_FINGERMOTION, 41, 0.5f, 0.25f, 1020)}, 1.016);
    ASSERT_EQ(input.touches.size(), 1u);
    EXPECT_EQ(input.touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(input.touches[0].position, Vec2(160, 180));
    EXPECT_EQ(input.touches[0].deltaPosition, Vec2(80, 60));
    // Taken from the events' own times, 1020 - 1000 = 20 ms, not from the 16 ms between the
    // frames.
    EXPECT_NEAR(input.touches[0].deltaTime, 0.02, 1e-4);
    EXPECT_EQ(input.pointerPosition, Vec3(160, 180, 0));
    EXPECT_TRUE(input.buttonHeld[0]);
    EXPECT_FALSE(input.buttonPressed[0]);

    frame({}, 1.05);
    EXPECT_EQ(input.touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(input.touches[0].deltaPosition, Vec2(0));
    // With no event this frame, the time runs from the last event to the frame's start: 1.05 -
    // 1.02 = 0.03.
    EXPECT_NEAR(input.touches[0].deltaTime, 0.03, 1e-4);

    frame({fingerEvent(SDL_FINGERUP, 41, 0.5f, 0.25f, 1070)}, 1.066);
    ASSERT_EQ(input.touches.size(), 1u);
    EXPECT_EQ(input.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(input.buttonReleased[0]);

    // An ended touch stays in the list for the one frame that reports it, then leaves.
    frame({}, 1.083);
    EXPECT_TRUE(input.touches.empty());
}

TEST_F(InputTranslatorTest, TwoFingersPinchAsTwoTouchesWhileOnlyTheFirstMovesThePointer) {
    // Both fingers land in one frame either side of the centre, then spread over two frames.
    frame({fingerEvent(SDL_FINGERDOWN, 500, 0.4f, 0.5f, 0), fingerEvent(SDL_FINGERDOWN, 501, 0.6f, 0.5f, 0)},
          0);
    ASSERT_EQ(input.touches.size(), 2u);
    ASSERT_TRUE(touch(0) && touch(1));
    EXPECT_EQ(touch(0)->position, Vec2(128, 120));
    EXPECT_EQ(touch(1)->position, Vec2(192, 120));
    EXPECT_EQ(touch(1)->phase, TouchPhase::Began);

    frame({fingerEvent(SDL_FINGERMOTION, 500, 0.35f, 0.5f, 16),
           fingerEvent(SDL_FINGERMOTION, 501, 0.65f, 0.5f, 16)},
          0.016);
    EXPECT_EQ(touch(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(touch(1)->phase, TouchPhase::Moved);
    EXPECT_EQ(touch(0)->deltaPosition, Vec2(-16, 0));
    EXPECT_EQ(touch(1)->deltaPosition, Vec2(16, 0));
    // Taking each delta away gives the places of the frame before, as a pinch gesture would: the
    // fingers were 192 - 128 = 64 apart and are now 208 - 112 = 96, a ratio of 1.5.
    const float spread = glm::distance(touch(0)->position, touch(1)->position);
    const float before = glm::distance(touch(0)->position - touch(0)->deltaPosition,
                                       touch(1)->position - touch(1)->deltaPosition);
    EXPECT_FLOAT_EQ(spread / before, 1.5f);
    EXPECT_EQ(input.pointerPosition, Vec3(112, 120, 0));

    // The first finger lifts: the pointer's button goes up and the second finger does not take it.
    frame(
        {fingerEvent(SDL_FINGERUP, 500, 0.35f, 0.5f, 33), fingerEvent(SDL_FINGERMOTION, 501, 0.7f, 0.5f, 33)},
        0.033);
    EXPECT_EQ(touch(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(touch(1)->phase, TouchPhase::Moved);
    EXPECT_TRUE(input.buttonReleased[0]);
    // The second finger has moved on to x 224, yet the pointer stays where the first one lifted.
    EXPECT_EQ(input.pointerPosition, Vec3(112, 120, 0));

    // A new finger takes the free id 0 and, with no other finger driving it, the pointer.
    frame({fingerEvent(SDL_FINGERDOWN, 502, 0.1f, 0.1f, 50)}, 0.05);
    ASSERT_EQ(input.touches.size(), 2u);
    EXPECT_EQ(touch(0)->phase, TouchPhase::Began);
    EXPECT_EQ(touch(1)->phase, TouchPhase::Stationary);
    EXPECT_TRUE(input.buttonPressed[0]);
    EXPECT_EQ(input.pointerPosition, Vec3(32, 216, 0));
}

// The lift is held back a frame, so that code looking at the touches once a frame still sees Began
// before Ended.
TEST_F(InputTranslatorTest, AFingerThatLiftsInTheFrameItLandedIsSeenBeganThenEnded) {
    frame({fingerEvent(SDL_FINGERDOWN, 9, 0.5f, 0.5f, 0), fingerEvent(SDL_FINGERUP, 9, 0.5f, 0.5f, 8)}, 0);
    ASSERT_EQ(input.touches.size(), 1u);
    EXPECT_EQ(input.touches[0].phase, TouchPhase::Began);
    frame({}, 0.016);
    ASSERT_EQ(input.touches.size(), 1u);
    EXPECT_EQ(input.touches[0].phase, TouchPhase::Ended);
    frame({}, 0.033);
    EXPECT_TRUE(input.touches.empty());
}

// The release waits for the next frame and keeps its own position. The pointer therefore ends the
// first frame at x 90, from the later motion, and goes back to x 32 for the release.
TEST_F(InputTranslatorTest, AClickWithinOneFrameIsAPressThenAReleaseInTheNextFrame) {
    frame({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40),
           mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 32, 40), mouseMotion(90, 40)},
          0);
    EXPECT_TRUE(input.buttonPressed[0]);
    EXPECT_FALSE(input.buttonReleased[0]);
    EXPECT_TRUE(input.buttonHeld[0]);
    EXPECT_EQ(input.pointerPosition, Vec3(90, 199, 0));

    frame({}, 0.016);
    EXPECT_FALSE(input.buttonPressed[0]);
    EXPECT_TRUE(input.buttonReleased[0]);
    EXPECT_FALSE(input.buttonHeld[0]);
    EXPECT_EQ(input.pointerPosition, Vec3(32, 199, 0));  // where it was released

    frame({}, 0.033);
    EXPECT_FALSE(input.buttonReleased[0]);
}

// Changes to one button queue up and come out one a frame in the order they arrived; each button
// has its own queue.
TEST_F(InputTranslatorTest, ChangesOfAButtonWithinOneFrameComeOneAFrameInOrder) {
    // A double click inside one slow frame: press, release, press, release.
    frame({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5),
           mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5),
           mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5),
           mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5),
           mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5)},
          0);
    EXPECT_TRUE(input.buttonPressed[0]);
    EXPECT_TRUE(input.buttonPressed[1]);  // another button does not wait
    std::vector<std::pair<bool, bool>> edges;
    // Three changes are still waiting after the first frame: release, press, release. The fourth
    // empty frame shows that the queue has run dry.
    for (int i = 1; i <= 4; ++i) {
        frame({}, 0.016 * i);
        edges.emplace_back(input.buttonPressed[0], input.buttonReleased[0]);
    }
    EXPECT_EQ(edges, (std::vector<std::pair<bool, bool>>{
                         {false, true}, {true, false}, {false, true}, {false, false}}));
}

// A finger works button 0 under the same rule as the mouse: one change a frame.
TEST_F(InputTranslatorTest, AFingerTappedWithinOneFrameIsAPressThenAReleaseOfTheButton) {
    frame({fingerEvent(SDL_FINGERDOWN, 9, 0.5f, 0.5f, 0), fingerEvent(SDL_FINGERUP, 9, 0.5f, 0.5f, 8)}, 0);
    EXPECT_TRUE(input.buttonPressed[0]);
    EXPECT_FALSE(input.buttonReleased[0]);
    frame({}, 0.016);
    EXPECT_TRUE(input.buttonReleased[0]);
    EXPECT_FALSE(input.buttonHeld[0]);
}

TEST_F(InputTranslatorTest, TheMouseBackButtonIsTheBackKeyAndZoomKeysAndModifiersAreRead) {
    frame({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 5, 5)}, 0);
    EXPECT_TRUE(input.keyPressed(Key::Escape));
    EXPECT_FALSE(input.buttonHeld[0] || input.buttonHeld[1] || input.buttonHeld[2]);
    frame({mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1, 5, 5)}, 0.016);
    EXPECT_TRUE(input.keyReleased(Key::Escape));

    // Equals counts as Plus, the keypad's minus as Minus, and either side's Shift or Control as
    // the one key.
    frame({keyEvent(SDL_KEYDOWN, SDLK_EQUALS), keyEvent(SDL_KEYDOWN, SDLK_KP_MINUS),
           keyEvent(SDL_KEYDOWN, SDLK_RSHIFT), keyEvent(SDL_KEYDOWN, SDLK_LCTRL)},
          0.033);
    EXPECT_EQ(input.keysPressed, (std::set<Key>{Key::Plus, Key::Minus, Key::Shift, Key::Control}));
}

// A frame without fingers must not clear or rebuild the list, or touches set directly on the input
// would vanish before anything read them.
TEST_F(InputTranslatorTest, TouchesThatAScriptPutInStayWhileNoFingerIsDown) {
    frame({}, 0);
    Touch scripted;
    scripted.position = {50, 50};
    scripted.phase = TouchPhase::Moved;
    input.touches = {scripted};
    frame({}, 0.016);
    ASSERT_EQ(input.touches.size(), 1u);
    EXPECT_EQ(input.touches[0].position, Vec2(50, 50));
}

// A second tap counts as 2 only when it is both soon and near. 0.52 is 6.4 pixels away and passes,
// 0.9 is 128 pixels away and fails; 200 and 300 ms after the lift pass, 800 ms fails.
TEST_F(InputTranslatorTest, AQuickSecondTapNearTheFirstCountsUp) {
    struct Case {
        float x;
        Uint32 ms;
        int tapCount;
    };
    // The first tap is at x 0.5 and lifts at 100 ms.
    for (Case c : {Case{0.5f, 300, 2}, Case{0.52f, 400, 2}, Case{0.9f, 300, 1}, Case{0.5f, 900, 1}}) {
        SCOPED_TRACE(c.x);
        // A new translator for each case, as taps remembered from the case before would change the
        // count.
        InputTranslator fresh{kScreen};
        InputState state;
        fresh.translate(fingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f, 50), state);
        fresh.translate(fingerEvent(SDL_FINGERUP, 1, 0.5f, 0.5f, 100), state);
        // Two frame starts let the first tap go through Ended and leave the list before the second
        // lands.
        fresh.beginFrame(state, 0.2);
        fresh.beginFrame(state, 0.25);
        fresh.translate(fingerEvent(SDL_FINGERDOWN, 2, c.x, 0.5f, c.ms), state);
        ASSERT_FALSE(state.touches.empty());
        EXPECT_EQ(state.touches.back().tapCount, c.tapCount);
    }
}

// A window without focus may not be told of the lift, so a finger still down must not leave its
// touch or the button stuck. The cancelled touch is seen for one frame, like an ended one.
TEST_F(InputTranslatorTest, LosingFocusCancelsTouchesAndLetsGoOfTheButton) {
    frame({fingerEvent(SDL_FINGERDOWN, 3, 0.5f, 0.5f, 0)}, 0);
    frame({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}, 0.016);
    ASSERT_EQ(input.touches.size(), 1u);
    EXPECT_EQ(input.touches[0].phase, TouchPhase::Canceled);
    EXPECT_TRUE(input.buttonReleased[0]);
    frame({}, 0.033);
    EXPECT_TRUE(input.touches.empty());
}

TEST_F(InputTranslatorTest, EscapeAndTheBackKeyAreBothTheBackKey) {
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SCOPED_TRACE(key);
        frame({keyEvent(SDL_KEYDOWN, key)}, 0);
        EXPECT_TRUE(input.keyPressed(Key::Escape));
        // The event is built without SDL's repeat flag, so a second key down counts as a repeat
        // simply because the key is already held.
        frame({keyEvent(SDL_KEYDOWN, key)}, 0.016);  // the key repeating
        EXPECT_FALSE(input.keyPressed(Key::Escape));
        EXPECT_TRUE(input.keyHeld(Key::Escape));
        frame({keyEvent(SDL_KEYUP, key)}, 0.033);
        EXPECT_TRUE(input.keyReleased(Key::Escape));
        EXPECT_FALSE(input.keyHeld(Key::Escape));
    }
    frame(
        {keyEvent(SDL_KEYDOWN, SDLK_a), keyEvent(SDL_KEYDOWN, SDLK_RETURN), keyEvent(SDL_KEYDOWN, SDLK_F12)},
        0.05);
    // The sets must match exactly, so F12, which has no engine key here, adds nothing.
    EXPECT_EQ(input.keysPressed, (std::set<Key>{Key::A, Key::Return}));
}

TEST_F(InputTranslatorTest, TheWheelAddsUpWithinAFrameAndFollowsTheDevicesDirection) {
    frame({wheelEvent(1), wheelEvent(2)}, 0);
    EXPECT_FLOAT_EQ(input.wheel, 3 * InputTranslator::kWheelPerNotch);
    frame({wheelEvent(1, SDL_MOUSEWHEEL_FLIPPED)}, 0.016);
    // A flipped device turns the sign round. The result is -1 notch, not 2, because each frame
    // starts again from 0.
    EXPECT_FLOAT_EQ(input.wheel, -InputTranslator::kWheelPerNotch);
    frame({}, 0.033);
    EXPECT_EQ(input.wheel, 0);
}

TEST_F(InputTranslatorTest, AResizedWindowChangesTheScreenAndWhereRowsCountFrom) {
    // Events apply in order: the new size is in force for the motion after it in the same frame,
    // so row 0 becomes 1920 - 1 = 1919.
    frame({windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1080, 1920), mouseMotion(0, 0)}, 0);
    EXPECT_EQ(translator.screenSize().width, 1080);
    EXPECT_EQ(translator.screenSize().height, 1920);
    EXPECT_EQ(input.pointerPosition, Vec3(0, 1919, 0));
    frame({fingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f, 0)}, 0.016);
    // Fingers scale by the new size too: half of 1080 and half of 1920.
    EXPECT_EQ(input.touches[0].position, Vec2(540, 960));
}

TEST_F(InputTranslatorTest, ClosingTheWindowIsAQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // A frame without the event comes first, to show that the request is not set from the start.
    frame({}, 0);
    EXPECT_FALSE(translator.quitRequested());
    frame({quit}, 0.016);
    EXPECT_TRUE(translator.quitRequested());
}

}  // namespace
}  // namespace atelier
