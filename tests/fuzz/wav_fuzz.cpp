// Sounds: WAV headers, chunks and samples.
#include "engine/image/wav.h"
#include "fuzz_support.h"

using namespace atelier;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    std::string error;
    auto sound = decodeWav(std::span<const std::uint8_t>(data, size), &error);
    // Bytes that give no sound must give an error text instead; a silent refusal counts as a
    // crash.
    if (!sound && error.empty()) std::abort();
    return 0;
}
