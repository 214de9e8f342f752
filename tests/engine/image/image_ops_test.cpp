/*
 * Fills, flips, converts and halves small images in memory, and compares the results byte by byte
 * with values worked out by hand or taken from the source image. An operation returns a new image,
 * so a source can be used again after a call. Shapes that are not supported give an empty image
 * and a single warning per call, which LogCapture counts. Each capture is created inside the loop,
 * so its count covers one case only.
 */
#include <gtest/gtest.h>

#include "engine/image/image.h"
#include "engine/image/image_ops.h"
#include "support/log_capture.h"
#include "test_images.h"

namespace atelier {
namespace {

using testing::LogCapture;
using testing::patternImage;

TEST(ImageFilled, EveryPixelTakesTheFirstChannelsOfTheColour) {
    struct Case {
        int channels;
        std::vector<std::uint8_t> pixel;
    };
    for (const Case& c : {Case{1, {10}}, Case{3, {10, 20, 30}}, Case{4, {10, 20, 30, 40}}}) {
        SCOPED_TRACE(c.channels);
        // All four colour values are passed each time. With one channel the pixel is just the
        // first value, 10, not a grey mixed from the three colours; with three channels the 40 is
        // ignored.
        const Image image = Image::filled(3, 2, c.channels, 10, 20, 30, 40);
        EXPECT_EQ(image.width, 3);
        EXPECT_EQ(image.height, 2);
        EXPECT_EQ(image.channels, c.channels);
        ASSERT_EQ(image.pixels.size(), std::size_t(6 * c.channels));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(std::vector<std::uint8_t>(image.at(x, y), image.at(x, y) + c.channels), c.pixel);
    }
}

TEST(ImageFilled, UnsupportedShapeGivesAnEmptyImageAndALogLine) {
    struct Case {
        int width, height, channels;
    };
    // Two and zero channels are refused at a valid size, and negative sizes at a valid channel
    // count, so each case has a single cause.
    for (Case c : {Case{2, 2, 2}, Case{2, 2, 0}, Case{-1, 2, 3}, Case{2, -5, 4}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << "x" << c.channels);
        LogCapture log;
        const Image image = Image::filled(c.width, c.height, c.channels, 1, 2, 3);
        EXPECT_TRUE(image.empty());
        EXPECT_TRUE(image.pixels.empty());
        EXPECT_EQ(log.warnings().size(), 1u);
    }
}

TEST(ImageOps, FlipRowsReversesRowOrderOnly) {
    const Image image = patternImage(5, 3, 3);
    const Image flipped = flipRows(image);
    ASSERT_EQ(flipped.pixels.size(), image.pixels.size());
    // Row y must match row 2 - y: the outer rows change places and the middle one stays. Pixels
    // within a row and channels within a pixel keep their order.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(flipped.at(x, y)[c], image.at(x, 2 - y)[c]);
    // A second flip must restore the original bytes.
    EXPECT_EQ(flipRows(flipped).pixels, image.pixels);
}

TEST(ImageOps, ConversionsKeepTheColourAndMakeMissingAlphaOpaque) {
    const Image rgba = Image::filled(2, 2, 4, 10, 20, 30, 40);
    const Image rgb = Image::filled(2, 2, 3, 10, 20, 30);
    // One channel keeps only the 90, so the zeros cannot reach the converted pixels.
    const Image grey = Image::filled(2, 2, 1, 90, 0, 0);
    struct Case {
        const char* name;
        Image result;
        int channels;
        std::vector<std::uint8_t> pixel;
    };
    // Grey is copied into all three colours, and alpha is 255 wherever the source had none.
    // Dropping alpha does not blend: 10, 20, 30 with alpha 40 stays 10, 20, 30. An image already
    // in the wanted format comes back unchanged.
    const Case cases[] = {
        {"rgba to rgb drops alpha", toRgb(rgba), 3, {10, 20, 30}},
        {"rgb to rgba is opaque", toRgba(rgb), 4, {10, 20, 30, 255}},
        {"grey to rgb", toRgb(grey), 3, {90, 90, 90}},
        {"grey to rgba", toRgba(grey), 4, {90, 90, 90, 255}},
        {"rgb stays rgb", toRgb(rgb), 3, {10, 20, 30}},
        {"rgba stays rgba", toRgba(rgba), 4, {10, 20, 30, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result.width, 2);
        EXPECT_EQ(c.result.height, 2);
        ASSERT_EQ(c.result.channels, c.channels);
        // The images are 2 x 2, so there are four pixels to compare.
        ASSERT_EQ(c.result.pixels.size(), std::size_t(4 * c.channels));
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t* pixel = c.result.pixels.data() + i * c.channels;
            EXPECT_EQ(std::vector<std::uint8_t>(pixel, pixel + c.channels), c.pixel);
        }
    }
}

// A mipmap level: each pixel is the rounded mean of its two by two, down to one pixel.
TEST(ImageOps, HalvedAveragesEachTwoByTwoDownToOnePixel) {
    Image image = Image::filled(4, 2, 3, 0, 0, 0);
    // The first four values fill row 0 and the last four row 1, in the first channel only. The
    // left two by two is therefore 10, 20, 50, 60 and the right one 30, 41, 70, 80.
    const std::uint8_t values[] = {10, 20, 30, 41, 50, 60, 70, 80};
    for (int i = 0; i < 8; ++i)
        image.at(i % 4, i / 4)[0] = values[i];
    const Image half = halved(image);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.at(0, 0)[0], 35);  // (10 + 20 + 50 + 60) / 4
    EXPECT_EQ(half.at(1, 0)[0], 55);  // (30 + 41 + 70 + 80 + 2) / 4, rounded
    // The source is 2 x 1, so the height stays at 1 instead of falling to 0, and the two pixels
    // give (35 + 55) / 2 = 45.
    const Image one = halved(half);
    EXPECT_EQ(one.width, 1);
    EXPECT_EQ(one.height, 1);
    EXPECT_EQ(one.at(0, 0)[0], 45);
    // A single pixel cannot shrink further, so halving it gives one pixel again. A loop that
    // builds levels must therefore stop by itself at 1 x 1.
    EXPECT_EQ(halved(one).width, 1);
}

TEST(ImageOps, MalformedImagesGiveEmptyImagesAndALogLine) {
    // A 3 x 3 image in three channels needs 27 bytes and is left with 5. The other image has the 8
    // bytes its shape asks for, so only its channel count is at fault.
    Image shortPixels = patternImage(3, 3, 3);
    shortPixels.pixels.resize(5);
    const Image twoChannels{2, 2, 2, std::vector<std::uint8_t>(8)};
    for (const Image& image : {shortPixels, twoChannels}) {
        SCOPED_TRACE(image.channels);
        EXPECT_FALSE(isWellFormed(image));
        // Created after isWellFormed has run, so the four warnings are one from each of the four
        // operations below.
        LogCapture log;
        EXPECT_TRUE(flipRows(image).empty());
        EXPECT_TRUE(toRgb(image).empty());
        EXPECT_TRUE(toRgba(image).empty());
        EXPECT_TRUE(halved(image).empty());
        EXPECT_EQ(log.warnings().size(), 4u);
    }
}

}  // namespace
}  // namespace atelier
