/*
 * Converts between WAV bytes and interleaved 16-bit samples. Decoding walks the RIFF chunks,
 * checks the format, remembers where the sample data lies, and converts it only after the walk, so
 * the two chunks may come in either order. Encoding writes a fixed 44-byte header followed by
 * 16-bit PCM, so a decoded 8-bit file is written back as 16-bit.
 */
#include "engine/image/wav.h"

#include <cstring>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace atelier {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::size_t kChunkHeader = 8;

// Joining single bytes by shifts gives the little-endian value on any host and needs no alignment.
std::uint16_t read16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}

std::uint32_t read32(const std::uint8_t* p) {
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would
    // reach the sign bit.
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

void append16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(std::uint8_t(value & 0xFF));
    out.push_back(std::uint8_t(value >> 8));
}

void append32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    append16(out, std::uint16_t(value & 0xFFFF));
    append16(out, std::uint16_t(value >> 16));
}

// Copies exactly four characters without the terminator, so the tag must have at least four.
void appendTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Does no bounds check: the caller must know that four bytes exist at this offset.
bool isTag(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

std::string tagAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::string(reinterpret_cast<const char*>(bytes.data() + at), 4);
}

// Returning nullopt_t lets one helper end functions that return different optional types.
std::nullopt_t fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

// Once readFormat has returned one, channels and sampleRate are at least 1 and bitsPerSample is 8
// or 16, which readSamples relies on when it divides by the frame size.
struct Format {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
};

// The extensible header names the real format in the first two bytes of its sub-format GUID.
std::optional<Format> readFormat(std::span<const std::uint8_t> body, std::string* error) {
    if (body.size() < 16) return fail(error, "fmt chunk too short");
    std::uint16_t format = read16(body.data());
    // An extensible header too short to hold the sub-format keeps 0xFFFE and is refused on the
    // next line.
    if (format == kFormatExtensible && body.size() >= 26) format = read16(body.data() + 24);
    if (format != kFormatPcm) return fail(error, str("unsupported format ", int(format), ", only PCM"));
    // The byte rate at offset 8 and the block size at 12 are not read. A rate above the int range
    // turns negative here and fails the check below.
    Format f{read16(body.data() + 2), int(read32(body.data() + 4)), read16(body.data() + 14)};
    if (f.channels < 1) return fail(error, "no channels");
    if (f.sampleRate < 1) return fail(error, "no sample rate");
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16) {
        return fail(error, str("unsupported ", f.bitsPerSample, "-bit samples, only 8 and 16"));
    }
    return f;
}

// 8-bit PCM is unsigned around 128; 16-bit is signed little-endian. A partial last frame is dropped.
std::vector<std::int16_t> readSamples(std::span<const std::uint8_t> data, const Format& format) {
    const std::size_t sampleBytes = std::size_t(format.bitsPerSample / 8);
    const std::size_t frameBytes = sampleBytes * std::size_t(format.channels);
    // Dividing first rounds down to whole frames: 10 bytes of 16-bit stereo hold 2 frames of 4
    // bytes, so 4 samples.
    const std::size_t count = data.size() / frameBytes * std::size_t(format.channels);
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = data.data() + i * sampleBytes;
        // Centring and scaling maps the byte 0 to -32768, 128 to 0 and 255 to 32512.
        samples[i] = sampleBytes == 1 ? std::int16_t((int(p[0]) - 128) * 256) : std::int16_t(read16(p));
    }
    return samples;
}

}  // namespace

double PcmSound::seconds() const {
    if (sampleRate <= 0 || channels <= 0) return 0.0;
    // Samples are counted over all channels: 88200 of them in stereo at 44100 Hz last 1 second.
    return double(samples.size() / std::size_t(channels)) / double(sampleRate);
}

std::optional<PcmSound> decodeWav(std::span<const std::uint8_t> bytes, std::string* error) {
    // The size field at offset 4 is ignored; the walk is bounded by the bytes really present.
    if (bytes.size() < 12 || !isTag(bytes, 0, "RIFF") || !isTag(bytes, 8, "WAVE")) {
        return fail(error, "not a RIFF WAVE file");
    }
    std::optional<Format> format;
    std::optional<std::span<const std::uint8_t>> data;
    std::size_t at = 12;
    // Written as a sum because the padding step can leave the offset one past the end, where a
    // subtraction would wrap. Fewer than 8 leftover bytes are ignored.
    while (at + kChunkHeader <= bytes.size()) {
        const std::size_t size = read32(bytes.data() + at + 4);
        const std::size_t body = at + kChunkHeader;
        // The loop condition guarantees that body is within the file, so this subtraction cannot
        // wrap.
        if (size > bytes.size() - body) {
            return fail(error, str("chunk '", tagAt(bytes, at), "' runs past the end of the file"));
        }
        if (isTag(bytes, at, "fmt ")) {
            // A later fmt chunk replaces an earlier one, and an unusable one ends the decoding
            // with readFormat's reason.
            format = readFormat(bytes.subspan(body, size), error);
            if (!format) return std::nullopt;
        } else if (isTag(bytes, at, "data")) {
            // Only a view into the caller's bytes; the samples are copied out after the walk.
            data = bytes.subspan(body, size);
        }
        // Chunks are padded to an even size; a missing pad byte at the very end is tolerated.
        at = body + size + (size & 1);
    }
    if (!format) return fail(error, "no fmt chunk");
    if (!data) return fail(error, "no data chunk");
    return PcmSound{format->sampleRate, format->channels, readSamples(*data, *format)};
}

std::vector<std::uint8_t> encodeWav(const PcmSound& sound) {
    if (sound.sampleRate <= 0 || sound.channels <= 0 || sound.channels > 0xFFFF) {
        log::error(
            str("wav: cannot encode a sound of ", sound.channels, " channels at ", sound.sampleRate, " Hz"));
        return {};
    }
    const std::uint64_t dataBytes = std::uint64_t(sound.samples.size()) * 2;
    // The RIFF size counts 36 header bytes besides the data: 4 for the WAVE tag, 24 for the fmt
    // chunk and 8 for the data chunk's header. The limit keeps that sum within 32 bits.
    if (dataBytes > std::numeric_limits<std::uint32_t>::max() - 36) {
        log::error(
            str("wav: ", static_cast<long long>(sound.samples.size()), " samples do not fit a WAV file"));
        return {};
    }
    const auto channels = std::uint16_t(sound.channels);
    const auto rate = std::uint32_t(sound.sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + std::size_t(dataBytes));
    appendTag(out, "RIFF");
    append32(out, std::uint32_t(36 + dataBytes));
    appendTag(out, "WAVE");
    appendTag(out, "fmt ");
    // Length of a plain PCM fmt body, the six fields that follow.
    append32(out, 16);
    append16(out, kFormatPcm);
    append16(out, channels);
    append32(out, rate);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    append32(out, rate * channels * 2);
    append16(out, std::uint16_t(channels * 2));
    append16(out, 16);
    appendTag(out, "data");
    // Two bytes a sample make this even, so no pad byte has to follow the data.
    append32(out, std::uint32_t(dataBytes));
    for (std::int16_t sample : sound.samples)
        append16(out, std::uint16_t(sample));
    return out;
}

}  // namespace atelier
