/*
 * Drives the item list headless with drags, wheel turns and taps, and checks how far its camera
 * travels, which rows its tiles hold and which taps come through. Each test but the last builds
 * its own ItemList; the last works on a bare ClickEvent. The camera starts at y 0 and goes down
 * into negative values until maxOffset, while the tile of row n lies at -n times kPitch. A flick
 * ends with the camera possibly still moving, so tests call coast before they read a resting
 * position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/scene/renderer.h"
#include "game_services/input.h"
#include "item_list_fixture.h"

namespace atelier::testing {
namespace {

constexpr float kPitch = 1.05f;  // the template's collider height plus the gap
// Tiles made for the one column. Longer categories reuse them in steps of 30 rows, so row n always
// sits in slot n % 30: row 31 in slot 1.
constexpr int kPool = 30;

TEST(ItemList, FirstFrameMakesThePoolUnderTheColumnAtTheScreenEdge) {
    ItemList list(items(0));
    SceneObject* column = list.game().scene().find("List column");
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(column->childCount(), kPool);
    for (int slot = 0; slot < kPool; ++slot) {
        SCOPED_TRACE(slot);
        SceneObject& tile = list.tile(slot);
        // The name is the column, then the pool slot. Later tests tap tiles by it, and slot and
        // row agree only while nothing has been recycled.
        EXPECT_EQ(tile.name(), "item0_" + std::to_string(slot));
        EXPECT_EQ(tile.layer(), 8);
        EXPECT_EQ(tile.parent(), column);
        EXPECT_FALSE(tile.activeSelf());  // an empty category shows none
    }
    // 0.34 left of the main camera's right edge: half of 10 units at 16:9, less the inset.
    EXPECT_NEAR(column->position().x, 5.0f * 1920 / 1080 - 0.34f, 1e-4f);
    EXPECT_FLOAT_EQ(list.list().sizeOfItem, 1.0f);
    // Despite its name this equals the pixels in one world unit: 1080 pixels over a 10-unit view
    // give 108.
    EXPECT_FLOAT_EQ(list.list().aspectRatio, 108.0f);
}

TEST(ItemList, OpeningACategoryLaysOutTheTilesFromTheTop) {
    struct Case {
        int count;
        int active;
    };
    // Fewer items than tiles, exactly as many, and more. With 40 items all 30 tiles are in use and
    // rows 30 to 39 have none until the list scrolls. The camera's end then lies at -41.5 * 1.05 -
    // 0.025 + 10 = -33.6.
    for (Case c : {Case{10, 10}, Case{30, 30}, Case{40, 30}}) {
        SCOPED_TRACE(c.count);
        ItemList list(items(c.count));
        for (int slot = 0; slot < kPool; ++slot) {
            SCOPED_TRACE(slot);
            EXPECT_EQ(list.tile(slot).activeSelf(), slot < c.active);
            if (slot >= c.active) continue;
            EXPECT_EQ(list.quad(slot).Index(), slot);
            EXPECT_EQ(list.quad(slot).myItem, list.item(slot));
            EXPECT_NEAR(list.tile(slot).localPosition().y, -float(slot) * kPitch, 1e-4f);
        }
        EXPECT_EQ(list.list().NumberOfItem(), c.count);
        // The camera travels from 0 down until the last tile is in its 10-unit view.
        EXPECT_NEAR(list.list().maxOffset, -(float(c.count) + 1.5f) * kPitch - 0.025f + 10, 1e-4f);
    }
}

TEST(ItemList, TilesShowTheirItemsThumbnail) {
    ItemList list(items(3));
    auto* renderer = list.tile(1).getComponent<Renderer>();
    ASSERT_NE(renderer->sharedMaterial(), nullptr);
    // Item 1 takes the second of the fixture's thumbnail names, and the material bears that name
    // without its extension.
    EXPECT_EQ(renderer->sharedMaterial()->name(), "dress02_black");
}

TEST(ItemList, AFlickMovesTheCameraWithThePointerAndCoasts) {
    ItemList list(items(60));
    list.flick(300);
    // Read before coast, so that the movement after the release can be told from the drag itself.
    const float released = list.cameraY();
    EXPECT_LT(released, 0);  // the pointer went up: later items come into view
    list.coast();
    EXPECT_LT(list.cameraY(), released);
}

// Scrolls down to the end of the list, one flick at a time.
void scrollToEnd(ItemList& list) {
    // The limit of 40 flicks ends the loop even if the camera gets stuck, so callers still have to
    // check where it stopped. A list whose end offset is 0 or higher is not flicked at all, since
    // the camera starts at 0.
    for (int i = 0; i < 40 && list.cameraY() > list.list().maxOffset + 0.01f; ++i) {
        list.flick(1500);
        list.coast();
    }
}

// With 20 items the camera still travels down to -12.6, so tiles do leave the view at the top.
// They must keep their rows all the same, as no further row is waiting for a tile.
TEST(ItemList, ACategoryShorterThanThePoolNeverRecycles) {
    ItemList list(items(20));
    scrollToEnd(list);
    EXPECT_LE(list.cameraY(), list.list().maxOffset + 0.01f);
    for (int slot = 0; slot < kPool; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(list.tile(slot).activeSelf(), slot < 20);
        if (slot >= 20) continue;
        EXPECT_EQ(list.quad(slot).Index(), slot);
        EXPECT_NEAR(list.tile(slot).localPosition().y, -float(slot) * kPitch, 1e-4f);
    }
}

TEST(ItemList, OneItemMoreThanThePoolReachesTheLastByOneRecycle) {
    ItemList list(items(kPool + 1));
    scrollToEnd(list);
    // Row 30 goes to slot 30 % 30 = 0, the tile that held the top row. The other 29 tiles must not
    // move.
    EXPECT_EQ(list.quad(0).Index(), kPool);
    EXPECT_EQ(list.quad(0).myItem, list.item(kPool));
    EXPECT_TRUE(list.tile(0).activeSelf());
    EXPECT_NEAR(list.tile(0).localPosition().y, -float(kPool) * kPitch, 1e-4f);
    for (int slot = 1; slot < kPool; ++slot)
        EXPECT_EQ(list.quad(slot).Index(), slot) << slot;
}

TEST(ItemList, ALongListRecyclesTilesAndScrollingBackRestoresThem) {
    ItemList list(items(75));
    list.flick(1500);
    list.coast();
    const int row = list.list().currentIndex;
    // These two bounds keep the pool away from both ends of the list, where the window of rows
    // checked below would not follow currentIndex.
    ASSERT_GT(row, 2);
    ASSERT_LT(row + kPool - 1, 75);
    for (int slot = 0; slot < kPool; ++slot) {
        const int index = list.quad(slot).Index();
        // The pool covers 30 rows in sequence, beginning one above currentIndex. At row 10 these
        // are rows 9 to 38: slot 9 still holds row 9, while slots 0 to 8 have moved on to rows 30
        // to 38.
        EXPECT_EQ(index % kPool, slot);
        EXPECT_GE(index, row - 1) << slot;
        EXPECT_LE(index, row + kPool - 2) << slot;
    }

    scrollToEnd(list);
    // The pool moved on until it reached the end: it shows the last 30 items.
    for (int slot = 0; slot < kPool; ++slot) {
        SCOPED_TRACE(slot);
        const int index = list.quad(slot).Index();
        EXPECT_EQ(index % kPool, slot);
        EXPECT_GE(index, 75 - kPool);
        EXPECT_TRUE(list.tile(slot).activeSelf());
        EXPECT_NEAR(list.tile(slot).localPosition().y, -float(index) * kPitch, 1e-3f);
    }
    // Rows 45 to 74 are left in the pool, so the last one is in slot 74 % 30 = 14.
    EXPECT_EQ(list.quad(74 % kPool).myItem, list.item(74));

    for (int i = 0; i < 40 && list.cameraY() < -0.01f; ++i) {
        list.flick(-1500);
        list.coast();
    }
    EXPECT_NEAR(list.cameraY(), 0, 0.01f);
    for (int slot = 0; slot < kPool; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(list.quad(slot).Index(), slot);
        EXPECT_NEAR(list.tile(slot).localPosition().y, -float(slot) * kPitch, 1e-3f);
    }
}

// Every row that the list's camera shows at rest, each held by an active tile in its place that
// shows that row's item.
void expectEveryRowInViewHoldsItsItem(ItemList& list, int count) {
    auto* camera = list.camera().getComponent<Camera>();
    SceneObject* column = list.tile(0).parent();
    // orthographicSize counts as half the height of the view, so it is added for the upper edge
    // and subtracted for the lower. Everything here is compared in world coordinates, as camera
    // and column have different parents or offsets to allow for.
    const float top = list.camera().position().y + camera->orthographicSize;
    const float bottom = list.camera().position().y - camera->orthographicSize;
    int rowsInView = 0;
    for (int row = 0; row < count; ++row) {
        const float y = column->position().y - float(row) * kPitch;
        // Only rows whose own position is in view count; one that merely reaches over the edge is
        // skipped.
        if (y > top || y < bottom) continue;
        ++rowsInView;
        bool held = false;
        for (int slot = 0; slot < kPool; ++slot) {
            SceneObject& tile = list.tile(slot);
            held =
                held || (tile.activeSelf() && list.quad(slot).Index() == row &&
                         std::abs(tile.position().y - y) < 1e-3f && list.quad(slot).myItem == list.item(row));
        }
        EXPECT_TRUE(held) << "row " << row << " shows no tile at camera y " << list.cameraY();
    }
    // Without this the check would pass for a camera that had left the list altogether.
    EXPECT_GT(rowsInView, 0);
}

TEST(ItemList, AtRestAfterQuickFlicksOnLongFramesEveryRowInViewHoldsItsItem) {
    // Only 15 rows more than the pool, while a flick of 2500 pixels covers about 22 rows. A single
    // flick can thus run from one end of the recycling range to the other, in as little as one
    // frame.
    constexpr int kCount = 45;
    for (double frameTime : {1.0 / 60.0, 0.1}) {
        SCOPED_TRACE(frameTime);
        ItemList list(items(kCount), frameTime);
        // The fixed seed gives both frame times the same flicks and makes a failure repeatable.
        std::mt19937 random(8);
        std::uniform_real_distribution<float> distance(-2500, 2500);
        std::uniform_int_distribution<int> frames(1, 4);
        for (int flick = 0; flick < 25; ++flick) {
            SCOPED_TRACE(flick);
            list.flick(distance(random), frames(random));
            list.coast();
            expectEveryRowInViewHoldsItsItem(list, kCount);
        }
    }
}

TEST(ItemList, ATapSelectsOnlyWhileThePressMovesAtMostAFifthOfTheTile) {
    struct Case {
        float movePixels;  // the tile is 108 pixels high
        bool selects;
    };
    // A fifth of 108 pixels is 21.6, so 15 and -20 still select while 30 and -60 do not. The sign
    // only sets the direction.
    for (Case c : {Case{0, true}, Case{15, true}, Case{-20, true}, Case{30, false}, Case{-60, false}}) {
        SCOPED_TRACE(c.movePixels);
        ItemList list(items(40));
        std::vector<int> clicked;
        HorizontalMultyScroll::OnClicked.subscribe([&](int index) { clicked.push_back(index); });
        if (c.movePixels == 0)
            list.game().tap("item0_3");
        else
            list.game().drag("item0_3", Vec2(0, c.movePixels), 3);
        EXPECT_EQ(clicked, c.selects ? std::vector<int>{3} : std::vector<int>{});
    }
}

TEST(ItemList, APressOnTheGuardNeitherScrollsNorSelects) {
    ItemList list(items(40));
    std::vector<int> clicked;
    HorizontalMultyScroll::OnClicked.subscribe([&](int index) { clicked.push_back(index); });
    list.game().tap("zastita");
    list.game().drag("zastita", Vec2(0, -400), 5);
    // Upwards is the direction that would show: 400 pixels are about 3.7 units, and the camera
    // would come to rest well below 0.
    list.game().drag("zastita", Vec2(0, 400), 5);
    list.coast();
    EXPECT_TRUE(clicked.empty());
    EXPECT_FLOAT_EQ(list.cameraY(), 0);
}

TEST(ItemList, DraggingPastAnEndStopsOneUnitBeyondAndSpringsBack) {
    struct Case {
        const char* end;
        float dyPerFrame;  // down the screen pulls the camera up, past the start
        bool start;
    };
    for (Case c : {Case{"start", -20, true}, Case{"end", 20, false}}) {
        SCOPED_TRACE(c.end);
        ItemList list(items(10));
        const float bound = c.start ? list.list().minOffset : list.list().maxOffset;
        Vec2 from = list.listMiddle();
        list.game().pointer(from);
        list.game().down();
        // In all 3000 pixels, about 28 units, far more than this list's travel of 2.1, so the pull
        // surely meets the stop.
        for (int i = 1; i <= 150; ++i)
            list.game().pointer(from + Vec2(0, c.dyPerFrame * float(i)));
        const float held = list.cameraY();
        EXPECT_NEAR(std::abs(held - bound), 1.0f, 0.1f);
        EXPECT_LT(std::abs(held - bound), 1.0f);
        list.game().up();
        // Taken after the release, so that exactly one frame lies between this reading and the
        // next.
        const float before = list.cameraY() - bound;
        list.game().runFrames(1);
        // Each frame takes 5 x frame time of the distance that is left.
        EXPECT_NEAR(list.cameraY() - bound, before * (1 - 5.0f / 60), 1e-4f);
        // Each frame leaves 11/12 of the distance, so after 240 frames practically nothing remains
        // of it.
        list.game().runFrames(240);
        EXPECT_NEAR(list.cameraY(), bound, 0.002f);
    }
}

// From half a unit outside the range, a turn that leads further out leaves the camera where it is
// in that frame, without even a spring back. A turn that leads back inside moves it at once.
TEST(ItemList, AWheelTurnPastAnEndTowardsItIsIgnored) {
    struct Case {
        const char* where;
        bool pastStart;  // else past the end
        float wheel;
        int moves;  // the sign of the camera's move along y in the wheel's frame
    };
    for (Case c : {Case{"above start, up", true, 0.1f, 0}, Case{"above start, down", true, -0.1f, -1},
                   Case{"below end, down", false, -0.1f, 0}, Case{"below end, up", false, 0.1f, 1}}) {
        SCOPED_TRACE(c.where);
        ItemList list(items(40));
        const float y = c.pastStart ? 0.5f : list.list().maxOffset - 0.5f;
        list.camera().setLocalPosition(Vec3(0, y, 0));
        list.game().wheel(c.wheel);
        const float moved = list.cameraY() - y;
        // Near y -34 neighbouring float values are about 4e-6 apart, so a difference below 1e-5
        // counts as no move.
        EXPECT_EQ(std::abs(moved) < 1e-5f ? 0 : (moved > 0 ? 1 : -1), c.moves) << moved;
    }
}

TEST(ItemList, AWheelNotchGlidesAThirdOfATileWhateverTheFrameTime) {
    for (double frameTime : {1.0 / 60.0, 1.0 / 20.0}) {
        SCOPED_TRACE(frameTime);
        ItemList list(items(40), frameTime);
        // Well inside the range, so that no spring back adds to the distance measured.
        list.camera().setLocalPosition(Vec3(0, -5, 0));
        list.game().wheel(-0.1f);  // one notch towards the end
        const float firstFrame = -5 - list.cameraY();
        list.coast();
        const float moved = -5 - list.cameraY();
        EXPECT_NEAR(moved, kPitch / 3, 0.02f);
        EXPECT_GT(firstFrame, 0);
        // A notch is worth 1.05 / 3 = 0.35 units, so the first frame may cover less than about
        // 0.09 of them, even at 20 frames a second.
        EXPECT_LT(firstFrame, moved / 4) << "the notch jumped instead of gliding";
    }
}

TEST(ItemList, FineWheelStepsWorthANotchGoAsFarAsTheNotch) {
    ItemList list(items(40));
    list.camera().setLocalPosition(Vec3(0, -5, 0));
    // Ten steps of 0.01 make one notch of 0.1. Each must add to the glide still under way; if it
    // replaced it, the camera would stop short.
    for (int i = 0; i < 10; ++i)
        list.game().wheel(0.01f);  // a trackpad stroke towards the start, a tenth of a notch a frame
    list.coast();
    EXPECT_NEAR(list.cameraY() + 5, kPitch / 3, 0.02f);
}

TEST(ItemList, WithInteractionOffTheListNeitherScrollsNorSelects) {
    ItemList list(items(40));
    std::vector<int> clicked;
    HorizontalMultyScroll::OnClicked.subscribe([&](int index) { clicked.push_back(index); });
    Input::TurnOffUserInteraction();
    list.game().tap("item0_2");
    list.flick(600);
    list.game().wheel(-1);
    list.coast();
    EXPECT_TRUE(clicked.empty());
    EXPECT_FLOAT_EQ(list.cameraY(), 0);
    Input::TurnOnUserInteraction();
    // The same tap now counts, and the single entry shows that the earlier one was dropped and not
    // kept for later.
    list.game().tap("item0_2");
    EXPECT_EQ(clicked, std::vector<int>{2});
}

TEST(ItemList, WhileTheCoinsPanelIsOpenTheListIgnoresInputAndStaysPut) {
    struct Case {
        float panelY;
        bool open;
    };
    // The list judges the panel by its height alone: at -3 it counts as open, at -2.8 no longer.
    for (Case c : {Case{-3, true}, Case{-2.8f, false}}) {
        SCOPED_TRACE(c.panelY);
        ItemList list(items(40));
        SceneObject* panel = list.game().scene().createObject("Coins panel");
        panel->setLocalPosition(Vec3(0, c.panelY, 0));
        list.list().checkIsFreeToTouch = panel;
        std::vector<int> clicked;
        HorizontalMultyScroll::OnClicked.subscribe([&](int index) { clicked.push_back(index); });
        list.game().tap("item0_1");
        EXPECT_EQ(clicked.empty(), c.open);
        list.camera().setLocalPosition(Vec3(0, 0.5f, 0));  // past the start: springs back unless frozen
        list.game().runFrames(30);
        // Exact equality is meant here: a frozen camera keeps the very value it was given, while
        // 30 frames of springing back would bring 0.5 down to about 0.04.
        EXPECT_EQ(list.cameraY() == 0.5f, c.open);
    }
}

TEST(ItemList, DraggingTheListKeepsTheDollStill) {
    ItemList list(items(40));
    // Set beforehand, so that only the drag can have cleared it.
    RotateGirl::isRotateDoll = true;
    list.game().drag("item0_2", Vec2(0, 200), 5);
    EXPECT_FALSE(RotateGirl::isRotateDoll);
}

TEST(ClickEvent, EveryHandlerHearsATapAndLeavesSafely) {
    ClickEvent event;
    std::vector<std::string> heard;
    // Declared ahead of both handlers because the first one captures it by reference; its real
    // value arrives with the second subscription, before any tap is raised.
    ClickEvent::Id second = 0;
    const ClickEvent::Id first = event.subscribe([&](int i) {
        heard.push_back("first " + std::to_string(i));
        event.unsubscribe(second);  // takes effect from the next tap
    });
    second = event.subscribe([&](int i) { heard.push_back("second " + std::to_string(i)); });
    event.raise(4);
    event.raise(5);
    // The second handler still hears 4, although the first removed it during that very tap. On 5
    // the first removes it once more, which has no effect.
    EXPECT_EQ(heard, (std::vector<std::string>{"first 4", "second 4", "first 5"}));
    event.unsubscribe(first);
    // An id that was never handed out is ignored.
    event.unsubscribe(12345);
    event.raise(6);
    EXPECT_EQ(heard.size(), 3u);
    event.subscribe([](int) {});
    event.clear();
    EXPECT_EQ(event.handlerCount(), 0u);
}

}  // namespace
}  // namespace atelier::testing
