// The mouse wheel in the desktop window, through SDL's own events into the item list: a notch glides
// the list about a third of a tile, and a trackpad's fine steps worth a notch go as far.
#include <gtest/gtest.h>

#include <cmath>

#include "browser/horizontal_multy_scroll.h"
#include "window_game.h"

namespace atelier::testing {
namespace {

constexpr int kAccessories = 4;

class WindowWheelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.ready()) << "no game in a window: " << game.error();
        ASSERT_TRUE(game.startOnDressUp());
        MainClass& main = game.controller();
        main.startRoutine("UbaciKategoriju", main.UbaciKategoriju(kAccessories));
        for (int i = 0; i < 400 && !main.isFreeToTapCategory; ++i)
            game.runFrames(1);
        ASSERT_TRUE(main.isFreeToTapCategory);
        list = HorizontalMultyScroll::find(game.scene());
        ASSERT_NE(list, nullptr);
    }

    float listY() const { return list->object().localPosition().y; }
    // Runs until the list has come to rest.
    void coast() {
        float last = listY();
        for (int i = 0; i < 600; ++i) {
            game.runFrames(1);
            if (std::abs(listY() - last) < 1e-6f) return;
            last = listY();
        }
    }

    WindowGame game;
    HorizontalMultyScroll* list = nullptr;
};

TEST_F(WindowWheelTest, ANotchOfTheMouseWheelGlidesTheListAThirdOfATile) {
    const float pitch = list->pitch();
    const float start = listY();
    game.wheel(-1);  // one notch towards the player: later items come into view
    game.runFrames(1);
    const float firstFrame = start - listY();
    coast();
    const float moved = start - listY();
    EXPECT_NEAR(moved, pitch / 3, pitch / 12);
    EXPECT_GT(firstFrame, 0);
    EXPECT_LT(firstFrame, moved / 4) << "the notch jumped instead of gliding";
}

TEST_F(WindowWheelTest, FineTrackpadStepsWorthANotchGoAsFarAsTheNotch) {
    const float pitch = list->pitch();
    const float start = listY();
    for (int i = 0; i < 10; ++i) {
        game.wheel(0, -0.1f);
        game.runFrames(1);
    }
    coast();
    EXPECT_NEAR(start - listY(), pitch / 3, pitch / 12);
}

}  // namespace
}  // namespace atelier::testing
