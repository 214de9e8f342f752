/*
 * Chooses a decoder by the first bytes of the data: PNG is decoded here through libpng's
 * simplified API, JPEG is handed to decodeJpeg. Either way the rows come out bottom-up, and a
 * failure returns none with the reason in the caller's string, if one was given.
 */
#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

#include "engine/core/text.h"
#include "engine/image/image.h"
#include "engine/image/jpeg_decode.h"

#include <png.h>

namespace atelier {
namespace {

void fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
}

bool isPng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

// PNG through libpng, whose zlib inflates quickly: the game decodes
// dozens of interface pictures at start. Rows are written bottom-up directly (a negative stride).
std::optional<Image> decodePng(std::span<const std::uint8_t> bytes, std::string* error, bool keepRgb) {
    // libpng stops reading once the pixels are in: a file cut short after them would pass.
    static constexpr std::uint8_t kEnd[] = {'I', 'E', 'N', 'D'};
    // The end chunk is 12 bytes: length, type and CRC of four each, so its type starts 8 bytes
    // before the end. Bytes appended after that chunk make the file fail this test too.
    if (bytes.size() < 12 || !std::equal(kEnd, kEnd + 4, bytes.end() - 8)) {
        fail(error, "unreadable image (damaged PNG: no end chunk)");
        return std::nullopt;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        fail(error, str("unreadable image (", png.message, ")"));
        return std::nullopt;
    }
    const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0 || !keepRgb;
    // Setting the format between the two libpng calls makes the second convert grey, palette or
    // 16-bit files to this 8-bit layout.
    png.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const int channels = alpha ? 4 : 3;
    const std::size_t rowBytes = std::size_t(png.width) * std::size_t(channels);
    Image image{int(png.width), int(png.height), channels, std::vector<std::uint8_t>(rowBytes * png.height)};
    // With a negative stride libpng puts the file's top row last in the buffer. At 100 pixels of
    // RGBA the stride is -400.
    const png_int_32 stride = -png_int_32(rowBytes);
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), stride, nullptr)) {
        fail(error, str("unreadable image (", png.message, ")"));
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

}  // namespace

std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes, std::string* error, bool keepRgb) {
    if (bytes.empty()) {
        fail(error, "no bytes");
        return std::nullopt;
    }
    if (bytes.size() > std::size_t(INT_MAX)) {
        fail(error, "file too large");
        return std::nullopt;
    }
    // The signature was checked on at least 8 bytes, so shorter data falls through to the JPEG
    // test.
    if (isPng(bytes)) return decodePng(bytes, error, keepRgb);
    if (isJpeg(bytes)) return decodeJpeg(bytes, error, keepRgb);
    fail(error, "unreadable image (neither PNG nor JPEG)");
    return std::nullopt;
}

}  // namespace atelier
