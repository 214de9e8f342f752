// The window opens the way the player left it: its size and place (unless no display shows that
// place any more) and the full screen.
#include "platform/sdl/sdl_window.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/sdl/window_placement.h"
#include "support/hidden_window.h"
#include "support/temp_dir.h"

namespace atelier::testing {
namespace {

// The offscreen choice comes first because SDL picks its video driver when it starts up. A failed
// open is reported here with its message but does not stop the test, since a fatal assertion
// cannot be used in a function that returns a value; callers therefore assert the pointer before
// using it.
std::unique_ptr<SdlWindow> openWindow(WindowOptions options) {
    useOffscreenWithoutDisplay();
    std::string error;
    auto window = SdlWindow::open(options, &error);
    EXPECT_TRUE(window) << error;
    return window;
}

// Asks SDL itself, through the window whose GL context is current, so the answer does not rest on
// what SdlWindow believes. It needs the window under test to be the current one.
SDL_Point positionOf() {
    SDL_Point p{};
    SDL_GetWindowPosition(SDL_GL_GetCurrentWindow(), &p.x, &p.y);
    return p;
}

TEST(SdlWindowPlace, AWindowResizedAndMovedOpensTheSameWayNextTime) {
    TempDir folder("atelier-window");
    const auto file = folder / "window.txt";
    {
        // The inner scope closes this window before the second one opens, so the file is the only
        // link between the two.
        auto window = openWindow(hiddenTestWindow({320, 240}));
        ASSERT_TRUE(window);
        // Size and place change through SDL directly, so placement() has to report the window as
        // it now is, not the 320x240 it was opened with.
        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 400, 300);
        SDL_SetWindowPosition(SDL_GL_GetCurrentWindow(), 30, 20);
        ASSERT_TRUE(writeWindowPlacement(file, window->placement()));
    }
    const auto left = readWindowPlacement(file);
    ASSERT_TRUE(left);
    WindowOptions options = hiddenTestWindow({left->width, left->height});
    options.x = left->x;
    options.y = left->y;
    auto again = openWindow(options);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->size().width, 400);
    EXPECT_EQ(again->size().height, 300);
    EXPECT_EQ(positionOf().x, 30);
    EXPECT_EQ(positionOf().y, 20);
}

TEST(SdlWindowPlace, APlaceOffEveryDisplayOpensCentred) {
    WindowOptions options = hiddenTestWindow({320, 240});
    options.x = 40000;
    options.y = 40000;
    auto window = openWindow(options);
    ASSERT_TRUE(window);
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
    // Centring counts from the display's own origin: on a 1920 wide display at x 0 this gives
    // (1920 - 320) / 2 = 800.
    EXPECT_EQ(positionOf().x, display.x + (display.w - 320) / 2);
    EXPECT_EQ(positionOf().y, display.y + (display.h - 240) / 2);
}

// Leaving the full screen, and the next start, bring back the window as it was before it.
TEST(SdlWindowPlace, TheFullScreenIsRememberedWithTheWindowedSizeUnderIt) {
    auto window = openWindow(hiddenTestWindow({320, 240}));
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->setFullscreen(true));
    EXPECT_TRUE(window->fullscreen());
    // Taken while the full screen is on: the size must be the windowed 320x240, not the display's.
    WindowPlacement left = window->placement();
    EXPECT_TRUE(left.fullscreen);
    EXPECT_EQ(left.width, 320);
    EXPECT_EQ(left.height, 240);

    ASSERT_TRUE(window->setFullscreen(false));
    EXPECT_FALSE(window->fullscreen());
    EXPECT_EQ(window->size().width, 320);
    EXPECT_FALSE(window->placement().fullscreen);
}

}  // namespace
}  // namespace atelier::testing
