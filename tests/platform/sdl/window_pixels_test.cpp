// On a high-density display SDL reports the mouse in window coordinates while the game measures in
// drawable pixels: events are scaled, so a click lands on the pixel it was over.
#include "platform/sdl/window_pixels.h"

#include <gtest/gtest.h>

namespace atelier {
namespace {

TEST(WindowPixels, TheScaleIsDrawablePixelsPerWindowCoordinate) {
    EXPECT_FLOAT_EQ(pixelScale({1280, 720}, {2560, 1440}).x, 2.0f);
    EXPECT_FLOAT_EQ(pixelScale({1280, 720}, {2560, 1440}).y, 2.0f);
    EXPECT_FLOAT_EQ(pixelScale({0, 720}, {2560, 1440}).x, 1.0f);  // a size not known yet
}

TEST(WindowPixels, MouseAndSizeEventsAreScaledToPixels) {
    const PixelScale twice{2, 2};
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.x = 100;
    e.button.y = 51;
    SDL_Event out = inDrawablePixels(e, twice);
    EXPECT_EQ(out.button.x, 200);
    EXPECT_EQ(out.button.y, 102);

    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 10;
    e.motion.y = 20;
    e.motion.xrel = -3;
    out = inDrawablePixels(e, {1.5f, 1.5f});
    EXPECT_EQ(out.motion.x, 15);
    EXPECT_EQ(out.motion.y, 30);
    EXPECT_EQ(out.motion.xrel, -5);  // -4.5 rounds away from zero

    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 640;
    e.window.data2 = 360;
    out = inDrawablePixels(e, twice);
    EXPECT_EQ(out.window.data1, 1280);
    EXPECT_EQ(out.window.data2, 720);

    // A window moved keeps its coordinates: they are the desktop's, not the game's.
    e.window.event = SDL_WINDOWEVENT_MOVED;
    out = inDrawablePixels(e, twice);
    EXPECT_EQ(out.window.data1, 640);

    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.x = 0.25f;
    out = inDrawablePixels(e, twice);
    EXPECT_FLOAT_EQ(out.tfinger.x, 0.25f);
}

}  // namespace
}  // namespace atelier
