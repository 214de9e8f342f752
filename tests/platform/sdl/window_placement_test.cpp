// The window's place across starts: the file's text, a damaged file, and a place that no display
// shows any more.
#include "platform/sdl/window_placement.h"

#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace atelier {
namespace {

TEST(WindowPlacement, AWrittenPlaceReadsBackTheSame) {
    testing::TempDir folder("atelier-window-place");
    // A negative x and a y larger than the height show that signs survive and that no field is
    // swapped with another.
    const WindowPlacement left{1280, 720, -40, 1100, true};
    ASSERT_TRUE(writeWindowPlacement(folder / "window.txt", left));
    const auto read = readWindowPlacement(folder / "window.txt");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, 1280);
    EXPECT_EQ(read->height, 720);
    EXPECT_EQ(read->x, -40);
    EXPECT_EQ(read->y, 1100);
    EXPECT_TRUE(read->fullscreen);
}

TEST(WindowPlacement, NoFileIsNoPlaceAndADamagedOneIsLoggedAndIgnored) {
    testing::TempDir folder("atelier-window-place");
    EXPECT_FALSE(readWindowPlacement(folder / "window.txt"));
    // In turn: a missing height, a width that is no number, a zero width, and bytes that are no
    // text lines at all.
    for (const char* damaged :
         {"width 800\n", "width wide\nheight 600\n", "width 0\nheight 600\n", "\x01\x02"}) {
        SCOPED_TRACE(damaged);
        ASSERT_TRUE(files::writeText(folder / "window.txt", damaged));
        // A fresh capture for each pass, so the count below is one warning per damaged file and
        // not a running total.
        testing::LogCapture log;
        EXPECT_FALSE(readWindowPlacement(folder / "window.txt"));
        EXPECT_EQ(log.warnings().size(), 1u);
    }
}

TEST(WindowPlacement, APlaceWithoutBothCoordinatesIsCentred) {
    // Only x is given. Half a position is no position, so the x of 10 is dropped too, while the
    // size still makes the text valid.
    const auto read = placementFromText("width 800\nheight 600\nx 10\n");
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->x);
    EXPECT_FALSE(read->y);
}

TEST(WindowPlacement, APlaceOffEveryDisplayFallsBackToCentred) {
    // Two displays side by side: 1920x1080 at the origin, 1280x1024 to its right.
    const std::vector<DisplayBox> displays{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* label;
        int x, y;
        bool kept;
    };
    // Touching a display is not enough to be kept. At (1900, 1060) the 800x600 window overlaps the
    // first display by 20x20 pixels, and at (100, -500) its bottom 100 rows still show, yet both
    // are dropped. At x -600 a strip 200 pixels wide, from the top edge down, is left on the first
    // display, and that place is kept. At y 1030 the window starts below the second display, which
    // ends at 1024.
    for (const Case& c :
         {Case{"on the first display", 100, 100, true}, Case{"on the second display", 2500, 300, true},
          Case{"half off the left edge", -600, 100, true}, Case{"right of both", 3300, 100, false},
          Case{"below the second", 2500, 1030, false}, Case{"above both", 100, -500, false},
          Case{"just its corner showing", 1900, 1060, false}}) {
        SCOPED_TRACE(c.label);
        const WindowPlacement placed = onSomeDisplay({800, 600, c.x, c.y, false}, displays);
        // A dropped place loses its coordinates but never its size. An empty x stands for centred.
        EXPECT_EQ(placed.x.has_value(), c.kept);
        EXPECT_EQ(placed.width, 800);
        // Reading an empty optional is undefined, so the value is compared only where one is
        // expected.
        if (c.kept) {
            EXPECT_EQ(*placed.x, c.x);
        }
    }
}

}  // namespace
}  // namespace atelier
