/*
 * Decodes PNG and JPEG bytes into Image values and checks size, channel count, row order and
 * colours. Good input comes from a fixture JPEG or from pictures encoded in memory by encodePng
 * and encodeJpeg. Bad input is made from such files by cutting them or patching bytes, or is built
 * by hand. Refused input must give no image, and where an error string is passed, it must hold a
 * reason. PNG pixels are compared exactly, while JPEG pixels go through expectNear because that
 * format is lossy.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/image/image.h"
#include "support/temp_dir.h"
#include "test_images.h"

#include <turbojpeg.h>

namespace atelier {
namespace {

using testing::patternImage;

// A missing fixture is reported with EXPECT_TRUE, because the ASSERT macros cannot be used in a
// function that returns a value. The caller then goes on with an empty vector.
std::vector<std::uint8_t> readFixture(const std::string& name) {
    std::ifstream in(testing::sourceDir() / "tests/engine/image/fixtures" / name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Compares as many channels as the list has values, so the pixel must have at least that many. A
// difference of up to 12 per channel is accepted for JPEG loss.
void expectNear(const std::uint8_t* pixel, std::initializer_list<int> expected) {
    int channel = 0;
    for (int value : expected) {
        EXPECT_NEAR(pixel[channel], value, 12) << "channel " << channel;
        ++channel;
    }
}

// The samples at 8 and 24 lie in the middle of the 16-pixel quadrants, away from the edges where
// compression mixes neighbouring colours. Row 0 is the bottom row, so y 24 is in the upper half.
// Four different colours make a flip in either direction visible.
TEST(ImageDecode, JpegRowsComeOutBottomUp) {
    std::string error;
    std::optional<Image> image = decodeImage(readFixture("quadrants.jpg"), &error, true);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 32);
    ASSERT_EQ(image->height, 32);
    ASSERT_EQ(image->channels, 3);
    // The file's top quadrants are the image's upper rows (y 16 to 31).
    expectNear(image->at(8, 24), {220, 30, 30});
    expectNear(image->at(24, 24), {30, 200, 40});
    expectNear(image->at(8, 8), {20, 40, 210});
    expectNear(image->at(24, 8), {240, 240, 240});
}

TEST(ImageDecode, ChannelsFollowKeepRgbAndTheFilesAlpha) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool keepRgb;
        int channels;
    };
    const std::vector<std::uint8_t> rgbPng = encodePng(patternImage(3, 2, 3));
    const std::vector<std::uint8_t> rgbaPng = encodePng(patternImage(3, 2, 4));
    const std::vector<std::uint8_t> jpeg = readFixture("quadrants.jpg");
    // Without keepRgb the result has four channels whatever the file holds. With it, files without
    // alpha stay at three, but the RGBA file still gives four, so the flag does not drop alpha.
    const Case cases[] = {{"rgb png", rgbPng, false, 4},   {"rgb png kept", rgbPng, true, 3},
                          {"rgba png", rgbaPng, false, 4}, {"rgba png kept", rgbaPng, true, 4},
                          {"jpeg", jpeg, false, 4},        {"jpeg kept", jpeg, true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Image> image = decodeImage(c.bytes, nullptr, c.keepRgb);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->channels, c.channels);
        // Rows are packed without padding: 3 x 2 pixels in three channels take 18 bytes.
        EXPECT_EQ(image->pixels.size(), std::size_t(image->width * image->height * c.channels));
    }
}

TEST(ImageDecode, RgbFileWidenedToFourChannelsIsOpaque) {
    const Image original = patternImage(5, 3, 3);
    // With the last argument left out, an RGB file is widened to four channels.
    std::optional<Image> image = decodeImage(encodePng(original));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->channels, 4);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            SCOPED_TRACE(::testing::Message() << x << "," << y);
            // Red and blue are the two channels compared, so a swap of the two would fail here.
            // PNG is lossless, so equality is exact.
            EXPECT_EQ(image->at(x, y)[0], original.at(x, y)[0]);
            EXPECT_EQ(image->at(x, y)[2], original.at(x, y)[2]);
            EXPECT_EQ(image->at(x, y)[3], 255);
        }
}

// The size must not exceed the number of bytes, since the end iterator is computed without a
// check.
std::vector<std::uint8_t> prefix(const std::vector<std::uint8_t>& bytes, std::size_t size) {
    return {bytes.begin(), bytes.begin() + long(size)};
}

TEST(ImageDecode, BrokenBytesGiveNoneWithAReason) {
    const std::vector<std::uint8_t> png = encodePng(patternImage(64, 16, 3));
    const std::vector<std::uint8_t> jpeg = readFixture("quadrants.jpg");
    std::vector<std::uint8_t> noise(2000);
    // A fixed seed gives the same noise on every run, so a failure can be repeated. The top byte
    // of each step is used because the low bits of such a generator repeat after short periods.
    std::uint32_t seed = 7;
    for (std::uint8_t& byte : noise) {
        seed = seed * 1664525u + 1013904223u;
        byte = std::uint8_t(seed >> 24);
    }
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // The PNG cuts follow the file's layout. The signature takes 8 bytes and the header chunk 25
    // (length 4, tag 4, data 13, checksum 4), which makes 33. The end chunk is 12 bytes, so the
    // last PNG case has all of its pixel data and must still be refused.
    const Case cases[] = {
        {"nothing", {}},
        {"text", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}},
        {"noise", noise},
        {"png signature only", prefix(png, 8)},
        {"png header only", prefix(png, 33)},
        {"png cut in its pixel data", prefix(png, png.size() / 2)},
        {"png without its end chunk", prefix(png, png.size() - 12)},
        {"jpeg header only", prefix(jpeg, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(decodeImage(c.bytes, &error));
        EXPECT_FALSE(error.empty());
        // The error pointer may be left out; the result must be the same.
        EXPECT_FALSE(decodeImage(c.bytes));
    }
}

// Symbol counts that add up to more than a table holds, with or without fill bytes before the
// table's marker: refused with the decoder's reason, never read or written past the table.
TEST(ImageDecode, JpegWithTooManyHuffmanSymbolsIsRefused) {
    // Builds a JPEG of only a start marker, optional fill bytes, one Huffman table segment and an
    // end marker. The declared length is passed in separately from the real content, so that the
    // two can disagree. It is stored high byte first: 4099 becomes 0x10, 0x03.
    auto tableSegment = [](std::size_t declaredLength, std::size_t fillBytes) {
        std::vector<std::uint8_t> bytes{0xFF, 0xD8};
        bytes.insert(bytes.end(), fillBytes, 0xFF);
        bytes.insert(bytes.end(),
                     {0xFF, 0xC4, std::uint8_t(declaredLength >> 8), std::uint8_t(declaredLength), 0x00});
        bytes.insert(bytes.end(), 16, 0xFF);  // 16 * 255 symbols
        bytes.insert(bytes.end(), 16 * 255, 0x01);
        bytes.insert(bytes.end(), {0xFF, 0xD9});
        return bytes;
    };
    struct Case {
        const char* name;
        std::size_t declaredLength;
        std::size_t fillBytes;
        const char* reason;
    };
    // The honest length is 2 bytes for itself, 17 for the table id and the 16 counts, and 4080
    // symbols. A length of 3 covers only itself and the id, so the length has to be refused before
    // the counts matter.
    const Case cases[] = {{"length covers the symbols", 2 + 17 + 16 * 255, 0, "Huffman"},
                          {"length too short", 3, 0, "length"},
                          {"fill bytes before the marker", 2 + 17 + 16 * 255, 5, "Huffman"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(decodeImage(tableSegment(c.declaredLength, c.fillBytes), &error, true));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// The image must have three channels, since the pixels are passed as TJPF_RGB. A pitch of 0 means
// packed rows, and the bottom-up flag matches Image's row order. Quality 95 without chroma
// subsampling keeps the colours close enough for expectNear.
std::vector<std::uint8_t> encodeJpeg(const Image& image, int flags) {
    tjhandle handle = tjInitCompress();
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int result = tjCompress2(handle, image.pixels.data(), image.width, 0, image.height, TJPF_RGB,
                                   &buffer, &size, TJSAMP_444, 95, TJFLAG_BOTTOMUP | flags);
    tjDestroy(handle);
    EXPECT_EQ(result, 0);
    // TurboJPEG allocated the buffer, so the bytes are copied out before tjFree releases it.
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    tjFree(buffer);
    return bytes;
}

TEST(ImageDecode, ProgressiveJpegDecodesLikeABaselineOne) {
    Image original = Image::filled(40, 24, 3, 30, 60, 200);
    // Only the upper rows, 12 to 23, get the stronger red. The colour edge falls inside the middle
    // row of 8-pixel blocks, while the samples at y 4 and y 20 lie in the blocks below and above
    // it, so ringing at the edge does not reach them.
    for (int y = 12; y < 24; ++y)
        for (int x = 0; x < 40; ++x)
            original.at(x, y)[0] = 230;
    for (int flags : {0, TJFLAG_PROGRESSIVE}) {
        SCOPED_TRACE(flags);
        std::string error;
        std::optional<Image> image = decodeImage(encodeJpeg(original, flags), &error, true);
        ASSERT_TRUE(image) << error;
        ASSERT_EQ(image->width, 40);
        ASSERT_EQ(image->height, 24);
        expectNear(image->at(20, 4), {30, 60, 200});
        expectNear(image->at(20, 20), {230, 60, 200});
    }
}

TEST(ImageDecode, DamagedJpegsAreRefusedWithAReason) {
    const std::vector<std::uint8_t> jpeg = readFixture("quadrants.jpg");
    const std::vector<std::uint8_t> progressive = encodeJpeg(patternImage(64, 64, 3), TJFLAG_PROGRESSIVE);
    // Fill bytes may precede later markers, but a JPEG has to open with its start marker itself.
    std::vector<std::uint8_t> fillBeforeStart{0xFF, 0xFF, 0xFF};
    fillBeforeStart.insert(fillBeforeStart.end(), jpeg.begin(), jpeg.end());
    // The frame header's height and width (after FF C0..C2, length and precision) set to 65535.
    std::vector<std::uint8_t> huge = jpeg;
    // The bound keeps the four bytes written, at + 5 to at + 8, inside the vector. The loop stops
    // at the first frame header, so later bytes that happen to look like one stay unchanged.
    for (std::size_t at = 0; at + 9 < huge.size(); ++at)
        if (huge[at] == 0xFF && huge[at + 1] >= 0xC0 && huge[at + 1] <= 0xC2) {
            std::fill_n(huge.begin() + long(at) + 5, 4, 0xFF);
            break;
        }
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"cut in its scan", prefix(jpeg, jpeg.size() - 40)},
        {"progressive cut in its scans", prefix(progressive, progressive.size() * 2 / 3)},
        {"fill bytes before the start marker", fillBeforeStart},
        {"65535 x 65535 pixels", huge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both output formats are tried, so a file cannot be refused in one and accepted in the
        // other.
        for (bool keepRgb : {false, true}) {
            std::string error;
            EXPECT_FALSE(decodeImage(c.bytes, &error, keepRgb));
            EXPECT_FALSE(error.empty());
        }
    }
}

}  // namespace
}  // namespace atelier
