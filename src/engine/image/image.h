// Image: CPU pixels, 8 bits a channel, rows from the bottom up (the screen's and GL's order),
// with the decoders and the PNG encoder that textures, thumbnails and screen captures use.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace atelier {

struct Image {
    int width = 0;
    int height = 0;
    int channels = 4;                  // 1 (coverage, for glyph atlases), 3 (RGB) or 4 (RGBA)
    std::vector<std::uint8_t> pixels;  // width * height * channels, row 0 at the bottom

    bool empty() const { return width == 0 || height == 0; }
    std::uint8_t* at(int x, int y) { return pixels.data() + (size_t(y) * width + x) * channels; }
    const std::uint8_t* at(int x, int y) const { return pixels.data() + (size_t(y) * width + x) * channels; }
    // Every pixel set to the first `channels` of r, g, b, a; an empty image (and a log line) for a
    // channel count other than 1, 3 or 4 or a negative size.
    static Image filled(int width, int height, int channels, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                        std::uint8_t a = 255);
};

// PNG or JPEG bytes into an image with 4 channels, or 3 when `keepRgb` and the file has no alpha.
// None when the bytes are not a picture the decoder reads; `error` then says why.
std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes, std::string* error = nullptr,
                                 bool keepRgb = false);

// A PNG text chunk (tEXt): a keyword of 1 to 79 Latin-1 characters and its uncompressed text.
struct PngText {
    std::string keyword;
    std::string text;
};

// PNG bytes of an RGB or RGBA image, with the text chunks before the pixels. Level 1 with the "sub"
// filter: a 1080p frame in about 90 ms. `dropAlpha` writes an RGBA image as an RGB file (an opaque
// screen capture).
std::vector<std::uint8_t> encodePng(const Image& image, const std::vector<PngText>& texts = {},
                                    bool dropAlpha = false);

// The text of the first tEXt chunk with `keyword` in PNG bytes, found by walking the chunks without
// decoding any pixels. None when the bytes are not a PNG, the chunk is missing, a chunk's length runs
// past the end, or the text is longer than `mostBytes` (such a chunk is not read at all).
std::optional<std::string> pngText(std::span<const std::uint8_t> bytes, std::string_view keyword,
                                   size_t mostBytes);

}  // namespace atelier
