// Pictures: PNG and JPEG, kept as RGB or widened to RGBA.
#include "engine/image/image.h"
#include "fuzz_support.h"

using namespace atelier;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    std::span<const std::uint8_t> bytes(data, size);
    for (bool keepRgb : {false, true}) {
        std::string error;
        auto image = decodeImage(bytes, &error, keepRgb);
        // A refused picture must come with a reason; abort makes the fuzzer report the input as a
        // crash.
        if (!image && error.empty()) std::abort();
        // Each factor is widened to size_t before multiplying, so large dimensions can't overflow
        // int in the check itself.
        if (image && image->pixels.size() != std::size_t(image->width) * std::size_t(image->height) *
                                                 std::size_t(image->channels))
            std::abort();
    }
    return 0;
}
