// Capturing the frame as drawn: the picture matches the window, survives PNG both ways, and is only
// there between drawing and showing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/image/image_ops.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include "window_fixture.h"

namespace atelier::testing {
namespace {

TEST(ScreenCapture, AFrameSurvivesPngEncodingAndDecodingPixelForPixel) {
    // An odd width: rows of three-byte pixels that are not a multiple of four bytes long.
    WindowScene window({321, 203});
    ASSERT_TRUE(window.ready()) << "no OpenGL 3.3 core context: " << window.error();
    ASSERT_TRUE(window.load(sdlFixture("smoke.scene.xml")));
    const Image captured = window.frame();
    ASSERT_EQ(captured.width, 321);
    ASSERT_EQ(captured.height, 203);
    ASSERT_EQ(captured.channels, 3);

    std::string error;
    auto decoded = decodeImage(encodePng(captured), &error, true);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, captured.width);
    EXPECT_EQ(decoded->height, captured.height);
    ASSERT_EQ(decoded->channels, 3);
    EXPECT_TRUE(decoded->pixels == captured.pixels);
    // Rows run from the bottom: the red corner camera sits at the top right of the picture.
    EXPECT_EQ(pixelAt(*decoded, 315, 198).r, 255);
    EXPECT_EQ(pixelAt(*decoded, 315, 5).r, 51);
}

// A read started between drawing and showing gives, frames later, the picture a direct read gives:
// with multisampling the frame is copied from the renderer's own buffers as the next one starts,
// without it the window's frame is copied at once.
class LaterScreenRead : public ::testing::TestWithParam<int> {};

// Runs a frame that, between drawing and showing, reads the screen at once and starts a later read.
std::pair<std::optional<Image>, std::unique_ptr<ScreenCapture>> readNowAndLater(WindowScene& window) {
    std::pair<std::optional<Image>, std::unique_ptr<ScreenCapture>> reads;
    window.engine().runAfterDraw([&] {
        reads.first = window.platform().captureScreen();
        reads.second = window.platform().captureScreenLater();
    });
    window.engine().runFrame();
    return reads;
}

TEST_P(LaterScreenRead, HoldsTheFrameItWasStartedOn) {
    WindowScene window({321, 203}, {}, GetParam());
    ASSERT_TRUE(window.ready()) << "no OpenGL 3.3 core context: " << window.error();
    ASSERT_TRUE(window.load(sdlFixture("smoke.scene.xml")));
    auto [now, later] = readNowAndLater(window);
    ASSERT_TRUE(now && later);
    window.engine().scene().find("Green box")->setActive(false);  // the next frames differ
    for (int frame = 0; frame < 100 && !later->ready(); ++frame)
        window.frame();
    ASSERT_TRUE(later->ready());
    std::optional<Image> taken = later->take();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->width, 321);
    EXPECT_EQ(taken->height, 203);
    if (taken->channels == 4) {
        // An opaque window keeps the read's four bytes a pixel: alpha is 255 everywhere.
        for (size_t i = 3; i < taken->pixels.size(); i += 4)
            ASSERT_EQ(taken->pixels[i], 255) << "pixel " << i / 4;
    } else {
        EXPECT_EQ(taken->channels, 3);
    }
    EXPECT_TRUE(toRgb(*taken).pixels == now->pixels);
    EXPECT_FALSE(later->take()) << "taken once";
}

// The rows are read a band a frame once the driver is done; a take part way through reads the rest
// at once, and the picture is whole.
TEST_P(LaterScreenRead, ATakeBetweenTheBandsGivesTheWholeFrame) {
    WindowScene window({321, 203}, {}, GetParam());
    ASSERT_TRUE(window.ready()) << "no OpenGL 3.3 core context: " << window.error();
    ASSERT_TRUE(window.load(sdlFixture("smoke.scene.xml")));
    auto [now, later] = readNowAndLater(window);
    ASSERT_TRUE(now && later);
    window.engine().scene().find("Green box")->setActive(false);
    for (int frame = 0; frame < 4; ++frame)  // the copy is done: no more frames are kept in flight
        window.frame();
    EXPECT_FALSE(later->ready()) << "one band read, the others left for later frames";
    std::optional<Image> taken = later->take();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->width, 321);
    EXPECT_EQ(taken->height, 203);
    EXPECT_TRUE(toRgb(*taken).pixels == now->pixels);
}

// The buffer a capture copies into is made ahead and serves capture after capture: each picture is
// its own frame, not the one before.
TEST_P(LaterScreenRead, CapturesInTurnEachHoldTheirOwnFrame) {
    WindowScene window({321, 203}, {}, GetParam());
    ASSERT_TRUE(window.ready()) << "no OpenGL 3.3 core context: " << window.error();
    ASSERT_TRUE(window.load(sdlFixture("smoke.scene.xml")));
    window.platform().prepareScreenCapture();
    window.frame();
    std::vector<Image> frames;
    for (bool green : {true, false, true}) {
        window.engine().scene().findIncludingInactive("Green box")->setActive(green);
        auto [now, later] = readNowAndLater(window);
        ASSERT_TRUE(now && later);
        for (int frame = 0; frame < 100 && !later->ready(); ++frame)
            window.frame();
        std::optional<Image> taken = later->take();
        ASSERT_TRUE(taken);
        EXPECT_TRUE(toRgb(*taken).pixels == now->pixels) << "capture " << frames.size();
        frames.push_back(toRgb(*taken));
    }
    EXPECT_FALSE(frames[0].pixels == frames[1].pixels) << "the green box is gone from the second";
    EXPECT_FALSE(frames[1].pixels == frames[2].pixels) << "and back in the third";
}

INSTANTIATE_TEST_SUITE_P(ScreenCapture, LaterScreenRead, ::testing::Values(4, 0),
                         [](const auto& param) { return param.param ? "Multisampled" : "SingleSampled"; });

// Smoothing turned off between the capture and the next frame frees the buffers that held the
// frame: the copy is made before they go.
TEST(ScreenCapture, AReadSurvivesSmoothingTurnedOffBeforeTheNextFrame) {
    WindowScene window({321, 203});
    ASSERT_TRUE(window.ready()) << "no OpenGL 3.3 core context: " << window.error();
    ASSERT_TRUE(window.load(sdlFixture("smoke.scene.xml")));
    window.frame();
    std::unique_ptr<ScreenCapture> later;
    std::optional<Image> now;
    window.engine().runAfterDraw([&] {
        now = window.platform().captureScreen();
        later = window.platform().captureScreenLater();
        window.platform().setQualityMode(QualityMode::Low);
    });
    window.engine().runFrame();
    ASSERT_TRUE(now && later);
    ASSERT_FALSE(window.platform().renderQuality().smoothEdges);
    for (int frame = 0; frame < 100 && !later->ready(); ++frame)
        window.frame();
    std::optional<Image> taken = later->take();
    ASSERT_TRUE(taken);
    EXPECT_TRUE(toRgb(*taken).pixels == now->pixels);
}

TEST(ScreenCapture, NothingIsCapturedOnceTheFrameWasShown) {
    WindowScene window;
    ASSERT_TRUE(window.ready()) << "no OpenGL 3.3 core context: " << window.error();
    EXPECT_FALSE(window.platform().captureScreen()) << "before any frame";
    window.frame();
    EXPECT_FALSE(window.platform().captureScreen()) << "after the swap";
}

}  // namespace
}  // namespace atelier::testing
