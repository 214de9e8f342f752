#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <new>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/image/image.h"
#include "engine/image/image_ops.h"

namespace atelier {
namespace {

// What libpng's callbacks share with the encoder. Plain data only: libpng leaves its callbacks
// and the encoding function by longjmp, which skips destructors.
struct PngOutput {
    std::vector<std::uint8_t>* bytes;
    bool outOfMemory;
    char message[160];
};

PngOutput* outputOf(png_structp png) {
    return static_cast<PngOutput*>(png_get_io_ptr(png));
}

void onError(png_structp png, png_const_charp message) {
    auto* output = static_cast<PngOutput*>(png_get_error_ptr(png));
    std::snprintf(output->message, sizeof output->message, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp message) {
    log::warn(str("png: ", message ? message : "unknown warning"));
}

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    PngOutput* output = outputOf(png);
    try {
        output->bytes->insert(output->bytes->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        output->outOfMemory = true;
    }
    // Raised outside the handler so that the longjmp leaves no exception in flight.
    if (output->outOfMemory) png_error(png, "out of memory");
}

void flushNothing(png_structp) {}

// The file stores the top row first; the image's top row is its last.
void writeRows(png_structp png, png_infop info, const Image& image, bool dropAlpha,
               std::vector<png_text>& texts) {
    const bool withAlpha = image.channels == 4 && !dropAlpha;
    const int colorType = withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Level 1 with the "sub" filter is about four times faster than the default for screen captures
    // and smaller than level 1 without a filter.
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    if (!texts.empty()) png_set_text(png, info, texts.data(), int(texts.size()));
    png_write_info(png, info);
    // libpng skips the fourth byte of each pixel itself, so no RGB copy of the picture is made.
    if (image.channels == 4 && !withAlpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = image.height - 1; y >= 0; --y)
        png_write_row(png, image.at(0, y));
    png_write_end(png, info);
}

// Holds the setjmp, so nothing in this frame has a destructor or changes after it.
bool encodeInto(const Image& image, bool dropAlpha, PngOutput* output, std::vector<png_text>& texts) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, output, onError, onWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, output, appendBytes, flushNothing);
    writeRows(png, info, image, dropAlpha, texts);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Image& image, const std::vector<PngText>& texts, bool dropAlpha) {
    if (!isWellFormed(image) || image.channels == 1 || image.empty()) {
        log::error(str("png: cannot encode a ", image.width, "x", image.height, " image with ",
                       image.channels, " channels and ", static_cast<long long>(image.pixels.size()),
                       " bytes (RGB or RGBA with pixels needed)"));
        return {};
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(image.pixels.size() / 4);
    PngOutput output{&bytes, false, "could not start the encoder"};
    // libpng reads the chunks' texts through these until the encoding ends.
    std::vector<png_text> chunks;
    for (const PngText& text : texts) {
        png_text chunk{};
        chunk.compression = PNG_TEXT_COMPRESSION_NONE;
        chunk.key = const_cast<char*>(text.keyword.c_str());
        chunk.text = const_cast<char*>(text.text.c_str());
        chunk.text_length = text.text.size();
        chunks.push_back(chunk);
    }
    if (!encodeInto(image, dropAlpha, &output, chunks)) {
        log::error(str("png: encoding ", image.width, "x", image.height, " failed: ", output.message));
        return {};
    }
    return bytes;
}

}  // namespace atelier
