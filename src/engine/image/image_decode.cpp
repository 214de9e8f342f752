#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

#include "engine/core/text.h"
#include "engine/image/image.h"
#include "engine/image/jpeg_tables.h"

#include <png.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#define STBI_NO_STDIO
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace atelier {
namespace {

struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

void fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
}

// stb's reasons are terse ("outofdata") and, for an unknown PNG chunk, only the chunk's name,
// which is empty when the file ends where a chunk should start.
std::string decoderReason() {
    const char* reason = stbi_failure_reason();
    if (!reason || !*reason) return "unreadable image (damaged data)";
    return str("unreadable image (", reason, ")");
}

// Grey and RGB files stay three channels for callers that asked; anything with alpha keeps four.
int wantedChannels(std::span<const std::uint8_t> bytes, bool keepRgb) {
    if (!keepRgb) return 4;
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels)) return 4;
    return channels == 1 || channels == 3 ? 3 : 4;
}

bool isPng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

// PNG through libpng, whose zlib inflates several times faster than stb's: the game decodes
// dozens of interface pictures at start. Rows are written bottom-up directly (a negative stride).
std::optional<Image> decodePng(std::span<const std::uint8_t> bytes, std::string* error, bool keepRgb) {
    // libpng stops reading once the pixels are in: a file cut short after them would pass.
    static constexpr std::uint8_t kEnd[] = {'I', 'E', 'N', 'D'};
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
    png.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const int channels = alpha ? 4 : 3;
    const std::size_t rowBytes = std::size_t(png.width) * std::size_t(channels);
    Image image{int(png.width), int(png.height), channels, std::vector<std::uint8_t>(rowBytes * png.height)};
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
    if (isPng(bytes)) return decodePng(bytes, error, keepRgb);
    if (isJpeg(bytes) && !jpegHuffmanTablesFit(bytes)) {
        fail(error, "damaged JPEG (a Huffman table declares more than 256 symbols)");
        return std::nullopt;
    }
    const int channels = wantedChannels(bytes, keepRgb);
    int width = 0, height = 0, fileChannels = 0;
    std::unique_ptr<stbi_uc, StbFree> pixels(
        stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &fileChannels, channels));
    if (!pixels) {
        fail(error, decoderReason());
        return std::nullopt;
    }
    // stb hands rows top-down. They are turned over while copying rather than with stb's flip
    // switch, which is global state shared with every other decode.
    const std::size_t rowBytes = std::size_t(width) * std::size_t(channels);
    Image image{width, height, channels, std::vector<std::uint8_t>(rowBytes * std::size_t(height))};
    for (int y = 0; y < height; ++y) {
        const stbi_uc* source = pixels.get() + std::size_t(height - 1 - y) * rowBytes;
        std::copy_n(source, rowBytes, image.pixels.data() + std::size_t(y) * rowBytes);
    }
    return image;
}

}  // namespace atelier
