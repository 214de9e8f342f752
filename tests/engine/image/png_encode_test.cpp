/*
 * Encodes images to PNG and checks the bytes in three ways: by decoding them again with
 * decodeImage, by reading header fields at their fixed offsets, and by reading the file with
 * libpng directly. The libpng reading matters because an encoder and a decoder that made the same
 * row-order mistake would still agree with each other. Images hold their bottom row first while
 * the file stores its top row first, so the comparison with libpng reverses the rows. Images that
 * cannot be written must give no bytes and one warning.
 */
#include <png.h>

#include <gtest/gtest.h>

#include "engine/image/image.h"
#include "engine/image/image_ops.h"
#include "support/log_capture.h"
#include "test_images.h"

namespace atelier {
namespace {

using testing::LogCapture;
using testing::patternImage;

// What an independent reader (libpng's simplified API) finds in the file, rows top-down as stored.
struct PngFile {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<std::uint8_t> rows;
};

// Reads in two steps: the first call parses the header and fills in size and format, the second
// decodes the pixels into the buffer. A failure in either is recorded as a test failure; only the
// first returns an empty result, since the size is known by the second.
PngFile readWithLibpng(const std::vector<std::uint8_t>& bytes) {
    png_image reader{};
    // libpng checks this field and refuses to read when it is not set.
    reader.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&reader, bytes.data(), bytes.size())) {
        ADD_FAILURE() << "libpng cannot read the file: " << reader.message;
        return {};
    }
    PngFile file{int(reader.width), int(reader.height), (reader.format & PNG_FORMAT_FLAG_ALPHA) != 0, {}};
    // The output format has to be chosen between the two calls, and before the buffer is sized,
    // because PNG_IMAGE_SIZE is computed from it. Alpha is kept where the file has it, so no
    // background colour is needed.
    reader.format = file.hasAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    file.rows.resize(PNG_IMAGE_SIZE(reader));
    // A row stride of 0 means packed rows, which the row offsets in the tests rely on.
    if (!png_image_finish_read(&reader, nullptr, file.rows.data(), 0, nullptr)) {
        ADD_FAILURE() << "libpng cannot decode the file: " << reader.message;
    }
    return file;
}

// Needs four bytes from `at` on. Each byte is widened before the shift, since a plain byte would
// become a signed int and could overflow when shifted by 24. The bytes 0, 0, 2, 129 give 2 * 256 +
// 129 = 641.
std::uint32_t bigEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
           std::uint32_t(bytes[at + 2]) << 8 | std::uint32_t(bytes[at + 3]);
}

struct Size {
    int width;
    int height;
    int channels;
};

// 641 is not a multiple of 4, so RGB rows are not 4-byte aligned: a stride bug shows as a shear.
constexpr Size kSizes[] = {{641, 3, 3}, {641, 3, 4}, {1, 1, 3}, {5, 2, 4}};

TEST(PngEncode, RoundTripKeepsEveryPixel) {
    for (Size size : kSizes) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height << "x" << size.channels);
        const Image original = patternImage(size.width, size.height, size.channels);
        std::string error;
        // The last argument keeps RGB files at three channels; without it they would come back
        // with four and the comparison would fail.
        std::optional<Image> decoded = decodeImage(encodePng(original), &error, true);
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(decoded->width, original.width);
        EXPECT_EQ(decoded->height, original.height);
        EXPECT_EQ(decoded->channels, original.channels);
        EXPECT_EQ(decoded->pixels, original.pixels);
    }
}

// An opaque capture kept in four channels is written as an RGB file with the same colours.
TEST(PngEncode, DroppingAlphaWritesTheRgbOfAFourChannelImage) {
    for (Size size : {Size{641, 3, 4}, Size{1, 1, 4}}) {
        SCOPED_TRACE(size.width);
        const Image original = patternImage(size.width, size.height, 4);
        // The third argument asks for alpha to be left out. The pattern's alpha differs from pixel
        // to pixel, so colours multiplied by it would not match toRgb below.
        const std::vector<std::uint8_t> bytes = encodePng(original, {}, true);
        // 33 bytes are the signature and the whole header chunk, so the fixed offsets read next
        // are inside the vector.
        ASSERT_GT(bytes.size(), 33u);
        EXPECT_EQ(bytes[25], PNG_COLOR_TYPE_RGB);
        std::string error;
        std::optional<Image> decoded = decodeImage(bytes, &error, true);
        ASSERT_TRUE(decoded) << error;
        ASSERT_EQ(decoded->channels, 3);
        EXPECT_EQ(decoded->pixels, toRgb(original).pixels);
    }
}

// Screen captures must be 8-bit RGB without alpha; RGBA images keep their alpha.
TEST(PngEncode, HeaderDeclaresEightBitsAndTheImagesChannels) {
    for (Size size : kSizes) {
        SCOPED_TRACE(size.channels);
        const std::vector<std::uint8_t> bytes =
            encodePng(patternImage(size.width, size.height, size.channels));
        ASSERT_GT(bytes.size(), 33u);
        // The signature takes 8 bytes and the chunk length 4, so the tag starts at 12. Width
        // follows at 16, height at 20, bit depth at 24 and colour type at 25.
        EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
        EXPECT_EQ(bigEndian32(bytes, 16), std::uint32_t(size.width));
        EXPECT_EQ(bigEndian32(bytes, 20), std::uint32_t(size.height));
        EXPECT_EQ(bytes[24], 8) << "bit depth";
        EXPECT_EQ(bytes[25], size.channels == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA);
    }
}

TEST(PngEncode, FileStoresTheTopRowFirst) {
    const Image image = patternImage(641, 4, 3);
    const PngFile file = readWithLibpng(encodePng(image));
    ASSERT_EQ(file.width, 641);
    ASSERT_EQ(file.height, 4);
    EXPECT_FALSE(file.hasAlpha);
    // 641 pixels of three bytes make 1923, which is not a multiple of 4. Rows padded to four bytes
    // would shift every row after the first.
    const std::size_t rowBytes = 641 * 3;
    for (int fileRow = 0; fileRow < file.height; ++fileRow) {
        SCOPED_TRACE(fileRow);
        // File row 0 has to equal image row 3, and file row 3 image row 0.
        const std::uint8_t* expected = image.at(0, image.height - 1 - fileRow);
        const std::vector<std::uint8_t> row(expected, expected + rowBytes);
        const auto start = file.rows.begin() + long(std::size_t(fileRow) * rowBytes);
        EXPECT_EQ(std::vector<std::uint8_t>(start, start + long(rowBytes)), row);
    }
    // The image's bottom-left pixel opens the file's last row.
    const std::uint8_t* lastRow = file.rows.data() + 3 * rowBytes;
    EXPECT_EQ(std::vector<std::uint8_t>(lastRow, lastRow + 3),
              std::vector<std::uint8_t>(image.at(0, 0), image.at(0, 0) + 3));
}

TEST(PngEncode, RefusesImagesItCannotWriteAndSaysSo) {
    // 4 x 4 pixels in three channels need 48 bytes, and this image has 47.
    Image wrongSize = patternImage(4, 4, 3);
    wrongSize.pixels.pop_back();
    // The two-channel image has the 32 bytes its shape asks for, so it is refused for its channels
    // and not for its size. The last two cases have no pixels because of a zero or negative size.
    const Image cases[] = {patternImage(4, 4, 1), Image{4, 4, 2, std::vector<std::uint8_t>(32)}, wrongSize,
                           Image{0, 0, 3, {}}, Image{-2, 3, 3, {}}};
    for (const Image& image : cases) {
        SCOPED_TRACE(::testing::Message() << image.width << "x" << image.height << "x" << image.channels);
        LogCapture log;
        EXPECT_TRUE(encodePng(image).empty());
        EXPECT_EQ(log.warnings().size(), 1u);
    }
}

TEST(PngEncode, LargeFrameStaysFarSmallerThanItsPixels) {
    const Image frame = Image::filled(1920, 1080, 3, 200, 120, 40);
    const std::vector<std::uint8_t> bytes = encodePng(frame);
    ASSERT_FALSE(bytes.empty());
    // The pixels take 6,220,800 bytes, so the limit is 311,040. A frame of one colour gets far
    // below that once compressed, while one stored without compression would fail.
    EXPECT_LT(bytes.size(), frame.pixels.size() / 20);
}

}  // namespace
}  // namespace atelier
