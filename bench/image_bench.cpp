// Photo-mode capture cost: PNG encoding of a full 1080p screen (goal about 90 ms), and decoding it
// back into a texture, as the capture does a second later.
#include <benchmark/benchmark.h>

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

void DecodePngScreenCapture(benchmark::State& state) {
    const std::vector<std::uint8_t> png = atelier::encodePng(screenLikeFrame());
    for (auto _ : state) {
        std::optional<atelier::Image> image = atelier::decodeImage(png, nullptr, true);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(DecodePngScreenCapture)->Unit(benchmark::kMillisecond);

}  // namespace
