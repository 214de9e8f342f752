// The desktop backend as the engine uses it: SDL's event queue reaches the engine's input model and
// the open keyboard in the same frame, the window's size is the screen, minimizing pauses, and
// only web and mail addresses are handed on.
#include "platform/sdl/sdl_platform.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/scene/input.h"
#include "engine/scene/keyboard.h"
#include "platform/sdl/input_translator.h"
#include "support/log_capture.h"
#include "window_fixture.h"

namespace atelier::testing {
namespace {

void push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

class SdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.ready()) << "no OpenGL 3.3 core context: " << window.error();
        window.engine().runFrame();  // whatever SDL queued on opening the window is read now
    }
    Engine& engine() { return window.engine(); }

    WindowScene window;
};

TEST_F(SdlPlatformTest, QueuedEventsReachTheEnginesInputInTheNextFrame) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 40;
    e.button.y = 40;
    push(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    push(e);
    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 1;
    e.wheel.preciseY = 1;
    push(e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 3;
    e.tfinger.fingerId = 11;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    push(e);

    engine().runFrame();
    const InputState& input = engine().input();
    EXPECT_TRUE(input.buttonPressed[0]);
    EXPECT_TRUE(input.keyPressed(Key::Escape));
    EXPECT_FLOAT_EQ(input.wheel, InputTranslator::kWheelPerNotch);
    ASSERT_EQ(input.touches.size(), 1u);
    EXPECT_EQ(input.touches[0].position, Vec2(160, 120));

    engine().runFrame();
    EXPECT_FALSE(engine().input().buttonPressed[0]);
    EXPECT_TRUE(engine().input().buttonHeld[0]);
    EXPECT_EQ(engine().input().touches[0].phase, TouchPhase::Stationary);
}

// Work handed to the background (a picture's encoding and writing) leaves the frame's thread.
TEST_F(SdlPlatformTest, BackgroundWorkRunsOnAnotherThread) {
    std::atomic<bool> done{false};
    std::thread::id ranOn;
    window.platform().runInBackground([&] {
        ranOn = std::this_thread::get_id();
        done.store(true, std::memory_order_release);
    });
    for (int wait = 0; wait < 500 && !done.load(std::memory_order_acquire); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(done.load(std::memory_order_acquire));
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST_F(SdlPlatformTest, TextInputReachesTheOpenKeyboardAndReturnConfirms) {
    auto handle = engine().keyboard().open("", {});
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, "Zdravo", sizeof(e.text.text) - 1);
    push(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    push(e);
    engine().runFrame();
    EXPECT_EQ(handle->text(), "Zdravo");
    EXPECT_TRUE(handle->done());
    EXPECT_TRUE(engine().input().keyPressed(Key::Return));
}

TEST_F(SdlPlatformTest, TheScreenIsTheWindowsSizeAndFollowsAResize) {
    EXPECT_EQ(engine().screen().width, 320);
    EXPECT_EQ(engine().screen().height, 240);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 200;
    e.window.data2 = 300;
    push(e);
    engine().runFrame();
    EXPECT_EQ(engine().screen().width, 200);
    EXPECT_EQ(engine().screen().height, 300);
}

TEST_F(SdlPlatformTest, MinimizingAndRestoringTheWindowAreOnePauseAndOneResume) {
    auto windowEvent = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    push(windowEvent(SDL_WINDOWEVENT_RESTORED));  // after a maximize: no change
    engine().runFrame();
    EXPECT_FALSE(window.platform().takePauseNotice());

    push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    engine().runFrame();
    EXPECT_EQ(window.platform().takePauseNotice(), std::optional<bool>(true));
    EXPECT_FALSE(window.platform().takePauseNotice());

    push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    engine().runFrame();
    EXPECT_EQ(window.platform().takePauseNotice(), std::optional<bool>(false));
}

TEST_F(SdlPlatformTest, AQuitEventEndsTheRun) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
    EXPECT_FALSE(engine().runFrame());
}

TEST_F(SdlPlatformTest, AddressesOtherThanWebAndMailAreRefusedWithALogLine) {
    LogCapture log;
    EXPECT_FALSE(window.platform().openUrl("file:///etc/passwd"));
    EXPECT_FALSE(window.platform().openUrl("/usr/bin/xterm"));
    EXPECT_EQ(log.warnings().size(), 2u);
}

}  // namespace
}  // namespace atelier::testing

namespace atelier::testing {
namespace {

// A script run steps on the fixed frame time: a slow frame (a stalled draw, a busy machine) then
// counts as one frame, as on the headless backend, so the script ends in the same state.
TEST_F(SdlPlatformTest, AFixedFrameTimeIsEveryFramesTimeHoweverLongTheFrameTook) {
    window.platform().useFixedFrameTime(1.0 / 60.0);
    for (int frame = 0; frame < 3; ++frame) {
        SDL_Delay(40);
        EXPECT_DOUBLE_EQ(window.platform().frameDeltaTime(60), 1.0 / 60.0);
    }
}

}  // namespace
}  // namespace atelier::testing
