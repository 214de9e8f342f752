#include <gtest/gtest.h>

#include "item_list_fixture.h"

namespace atelier::testing {
namespace {

class DragPanel {
public:
    DragPanel() : list_(items(0)) {}

    HeadlessGame& game() { return list_.game(); }
    float y() { return game().find("Drag panel")->localPosition().y; }
    Vec2 itemBox() { return *game().screenPointOf("Item box"); }
    // Presses at `at` and moves the pointer by each of `steps` (pixels up), one frame each.
    void pressAndMove(Vec2 at, std::initializer_list<float> steps) {
        game().pointer(at);
        game().down();
        for (float step : steps) {
            at.y += step;
            game().pointer(at);
        }
    }

private:
    ItemList list_;
};

TEST(DragScroller, NothingMovesBeforeAHeldPressOverAnItem) {
    DragPanel panel;
    panel.game().tap("Item box");                    // pressed and released: never held over it
    panel.game().drag("Backdrop", Vec2(0, 100), 5);  // stays on the backdrop
    panel.game().runFrames(30);
    EXPECT_FLOAT_EQ(panel.y(), 0);
}

TEST(DragScroller, FollowsTheDragAndCoastsUntilTheNextPress) {
    DragPanel panel;
    panel.pressAndMove(panel.itemBox(), {50});
    EXPECT_NEAR(panel.y(), 0.1f, 1e-5f);  // 0.002 a pixel in the frame of the movement
    panel.game().runFrames(5);            // the finger holds still: so does the panel
    EXPECT_NEAR(panel.y(), 0.1f, 1e-5f);
    panel.pressAndMove(panel.itemBox(), {});
    panel.game().up();

    panel.pressAndMove(panel.itemBox(), {-100});
    panel.game().up();
    const float released = panel.y();
    panel.game().runFrames(20);
    EXPECT_LT(panel.y(), released);  // coasting on down, slower each frame
    panel.game().down();
    const float stopped = panel.y();
    panel.game().runFrames(20);
    EXPECT_FLOAT_EQ(panel.y(), stopped);
}

TEST(DragScroller, OnceAwakeItFollowsDragsAnywhereAndKnowsNoLimit) {
    DragPanel panel;
    panel.pressAndMove(panel.itemBox(), {10});
    panel.game().up();
    const Vec2 backdrop = *panel.game().screenPointOf("Backdrop");
    for (int i = 0; i < 3; ++i) {
        panel.pressAndMove(backdrop, {1000});
        panel.game().up();
        panel.game().runFrames(120);
    }
    EXPECT_GT(panel.y(), 40);  // far past the 26 to 28 that the scene once meant as limits
}

}  // namespace
}  // namespace atelier::testing
