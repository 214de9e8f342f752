// Photo-mode capture cost: PNG encoding of a full 1080p screen against bare libpng doing the same
// (level 1, the "sub" filter, into memory), and decoding it back into a texture, as the capture
// does a second later. The frames of the capture itself are timed in the window by the photo
// flow's own benchmark.
#include <benchmark/benchmark.h>
#include <png.h>

#include <vector>

#include "engine/image/image.h"

namespace {

// Smooth gradients with a little noise, like a rendered scene over a camera picture; a flat colour
// would compress far better than any real capture.
atelier::Image screenLikeFrame() {
    atelier::Image frame{1920, 1080, 3, std::vector<std::uint8_t>(std::size_t(1920) * 1080 * 3)};
    std::uint32_t seed = 12345;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = int(seed >> 29);
            std::uint8_t* pixel = frame.at(x, y);
            pixel[0] = std::uint8_t(x * 255 / 1920 + noise);
            pixel[1] = std::uint8_t(y * 255 / 1080 + noise);
            pixel[2] = std::uint8_t((x + y) / 12 + noise);
        }
    return frame;
}

void EncodePngScreenCapture(benchmark::State& state) {
    const atelier::Image frame = screenLikeFrame();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> png = atelier::encodePng(frame);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = double(bytes);
}
BENCHMARK(EncodePngScreenCapture)->Unit(benchmark::kMillisecond);

void appendTo(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

void flushNothing(png_structp) {}

std::vector<std::uint8_t> bareLibpngEncode(const atelier::Image& frame) {
    std::vector<std::uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, appendTo, flushNothing);
    png_set_IHDR(png, info, png_uint_32(frame.width), png_uint_32(frame.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_write_info(png, info);
    const auto stride = std::size_t(frame.width) * 3;
    for (int y = frame.height - 1; y >= 0; --y)
        png_write_row(png, const_cast<png_bytep>(frame.pixels.data() + std::size_t(y) * stride));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

void EncodePngBareLibpng(benchmark::State& state) {
    const atelier::Image frame = screenLikeFrame();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> png = bareLibpngEncode(frame);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = double(bytes);
}
BENCHMARK(EncodePngBareLibpng)->Unit(benchmark::kMillisecond);

void DecodePngScreenCapture(benchmark::State& state) {
    const std::vector<std::uint8_t> png = atelier::encodePng(screenLikeFrame());
    for (auto _ : state) {
        std::optional<atelier::Image> image = atelier::decodeImage(png, nullptr, true);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(DecodePngScreenCapture)->Unit(benchmark::kMillisecond);

}  // namespace
