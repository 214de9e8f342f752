/*
 * Builds changed copies of an image: rows reversed, channels converted, or size halved. Each
 * public operation first passes its input through the well-formed check, because the loops index
 * the pixel buffer by the declared size without further bounds tests. The source is never
 * modified.
 */
#include "engine/image/image_ops.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace atelier {
namespace {

// Logs the operation's name with the declared size and the real byte count, so that the mismatch
// can be read from the log line.
bool checkWellFormed(const Image& image, const char* operation) {
    if (isWellFormed(image)) return true;
    log::error(str("image: ", operation, " skipped a malformed ", image.width, "x", image.height, "x",
                   image.channels, " image of ", static_cast<long long>(image.pixels.size()), " bytes"));
    return false;
}

// Copies every pixel into `channels` channels; grey fans out to R, G and B, missing alpha is opaque.
Image convert(const Image& image, int channels) {
    Image out{image.width, image.height, channels, {}};
    out.pixels.resize(std::size_t(image.width) * std::size_t(image.height) * std::size_t(channels));
    const std::size_t count = std::size_t(image.width) * std::size_t(image.height);
    const std::size_t from = std::size_t(image.channels);
    const std::size_t to = std::size_t(channels);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* source = image.pixels.data() + i * from;
        std::uint8_t* target = out.pixels.data() + i * to;
        // A grey source has one byte per pixel, so source[1] would belong to the next pixel, or
        // lie past the end at the last one.
        const bool grey = from == 1;
        target[0] = source[0];
        target[1] = grey ? source[0] : source[1];
        target[2] = grey ? source[0] : source[2];
        // Going to three channels drops the fourth byte as it is; the colours are not blended with
        // it.
        if (to == 4) target[3] = from == 4 ? source[3] : 255;
    }
    return out;
}

}  // namespace

bool isWellFormed(const Image& image) {
    // Negative sizes must be refused before the casts below, which would turn them into huge
    // unsigned numbers. A zero size passes when the buffer is empty.
    if (image.width < 0 || image.height < 0) return false;
    if (image.channels != 1 && image.channels != 3 && image.channels != 4) return false;
    return image.pixels.size() ==
           std::size_t(image.width) * std::size_t(image.height) * std::size_t(image.channels);
}

Image flipRows(const Image& image) {
    if (!checkWellFormed(image, "flipRows")) return {};
    Image out{image.width, image.height, image.channels, std::vector<std::uint8_t>(image.pixels.size())};
    const std::size_t rowBytes = std::size_t(image.width) * std::size_t(image.channels);
    for (int y = 0; y < image.height; ++y) {
        const std::size_t source = std::size_t(y) * rowBytes;
        // With three rows, row 0 goes to 2, row 1 stays and row 2 goes to 0, so a second call
        // restores the picture.
        const std::size_t target = std::size_t(image.height - 1 - y) * rowBytes;
        std::copy_n(image.pixels.data() + source, rowBytes, out.pixels.data() + target);
    }
    return out;
}

Image toRgb(const Image& image) {
    if (!checkWellFormed(image, "toRgb")) return {};
    // Already in the wanted layout: the caller still gets its own copy.
    if (image.channels == 3) return image;
    return convert(image, 3);
}

Image toRgba(const Image& image) {
    if (!checkWellFormed(image, "toRgba")) return {};
    if (image.channels == 4) return image;
    return convert(image, 4);
}

Image halved(const Image& image) {
    if (!checkWellFormed(image, "halved")) return {};
    Image out;
    // A width of 5 gives 2, and a width of 1 stays 1 instead of falling to 0.
    out.width = std::max(1, image.width / 2);
    out.height = std::max(1, image.height / 2);
    out.channels = image.channels;
    out.pixels.resize(size_t(out.width) * size_t(out.height) * size_t(out.channels));
    const int c = image.channels;
    for (int y = 0; y < out.height; ++y) {
        // The clamp matters for a side of one pixel: both y0 and y1 are then 0, and the same row
        // counts twice in the mean.
        const int y0 = std::min(2 * y, image.height - 1), y1 = std::min(2 * y + 1, image.height - 1);
        for (int x = 0; x < out.width; ++x) {
            const int x0 = std::min(2 * x, image.width - 1), x1 = std::min(2 * x + 1, image.width - 1);
            const std::uint8_t *a = image.at(x0, y0), *b = image.at(x1, y0), *d = image.at(x0, y1),
                               *e = image.at(x1, y1);
            std::uint8_t* to = out.at(x, y);
            // Adding 2 before dividing by 4 rounds to the nearest value: 0, 0, 1 and 1 give 1, not
            // 0. The sum is an int, so four bytes of 255 do not overflow. Each channel, alpha
            // included, is averaged on its own.
            for (int k = 0; k < c; ++k)
                to[k] = std::uint8_t((a[k] + b[k] + d[k] + e[k] + 2) / 4);
        }
    }
    return out;
}

}  // namespace atelier
