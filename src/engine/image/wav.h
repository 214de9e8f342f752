// WAV: the RIFF WAVE container of the game's sound effects, as 16-bit PCM samples in memory.
// The reader takes 8- and 16-bit PCM (also in the extensible header), skips chunks it does not use
// and never reads past the buffer; a file cut short is refused rather than played in part.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace atelier {

struct PcmSound {
    int sampleRate = 0;                 // frames per second
    int channels = 0;                   // samples of one frame, interleaved (1 mono, 2 stereo)
    std::vector<std::int16_t> samples;  // frame after frame; 8-bit files are widened to 16 bits

    double seconds() const;  // 0 for a sound without a rate or channels
};

// None when the bytes are not a PCM WAV file this reader takes; `error` then says why, and the
// caller, which knows the file's name, logs it.
std::optional<PcmSound> decodeWav(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

// A 16-bit PCM WAV file; empty (and a log line) for a sound without a rate or channels.
std::vector<std::uint8_t> encodeWav(const PcmSound& sound);

}  // namespace atelier
