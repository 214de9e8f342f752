/*
 * Builds WAV files byte by byte and checks what decodeWav reads from them, and that encodeWav's
 * output reads back to the same sound. The helpers nest: put16 and put32 write numbers, fmtChunk,
 * extensibleFmtChunk and samples16 make bodies, chunk adds tag, size and padding, and riff wraps
 * the finished chunks. Nothing in the helpers checks the values, so a test can also describe a
 * file that must be refused. Refusals are checked through the error text, or through the log for
 * encodeWav.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/image/wav.h"
#include "support/log_capture.h"

namespace atelier {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Hand-made WAV files, so that each test states the chunks it feeds the reader.
void put16(Bytes& out, unsigned value) {
    // WAV numbers are little-endian: 0x1234 is written as 0x34, 0x12. The casts keep the lowest
    // eight bits, so higher bits of a larger value are dropped.
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
}

void put32(Bytes& out, std::uint32_t value) {
    // The low half goes first, which keeps the whole four-byte number little-endian.
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// The tag must have four characters, hence the space in "fmt ".
Bytes chunk(const char* tag, const Bytes& body) {
    Bytes out(tag, tag + 4);
    put32(out, std::uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    // Chunks start at even offsets, so an odd body gets a zero byte that its own size does not
    // count. A body of 5 bytes states 5 but takes 8 + 5 + 1 = 14 bytes in the file.
    if (body.size() % 2) out.push_back(0);
    return out;
}

// The fields follow the order of the 16-byte format body, so the calls must not be rearranged.
// Bytes per second and bytes per frame are derived: 8000 Hz in stereo at 16 bits gives 32000 and
// 4.
Bytes fmtChunk(unsigned format, unsigned channels, std::uint32_t rate, unsigned bits) {
    Bytes body;
    put16(body, format);
    put16(body, channels);
    put32(body, rate);
    put32(body, rate * channels * bits / 8);
    put16(body, channels * bits / 8);
    put16(body, bits);
    return chunk("fmt ", body);
}

// The extensible header: the usual 16 bytes, then the extension whose GUID starts with the format.
Bytes extensibleFmtChunk(unsigned channels, std::uint32_t rate, unsigned bits, unsigned subFormat) {
    Bytes body;
    // This tag says that the real format stands in the extension further down.
    put16(body, 0xFFFE);
    put16(body, channels);
    put32(body, rate);
    put32(body, rate * channels * bits / 8);
    put16(body, channels * bits / 8);
    put16(body, bits);
    // The 22 bytes of extension that follow are the valid bits (2), the speaker mask (4) and the
    // GUID (16).
    put16(body, 22);
    put16(body, bits);
    put32(body, 0);
    put16(body, subFormat);
    // With the two bytes of subFormat in front, these fill up the 16 bytes of the GUID.
    const std::uint8_t guidRest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                       0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    body.insert(body.end(), guidRest, guidRest + 14);
    return chunk("fmt ", body);
}

Bytes samples16(std::initializer_list<int> values) {
    Bytes out;
    // The mask keeps the two's complement bits, so -5 becomes 0xFFFB and is written as 0xFB, 0xFF.
    for (int value : values)
        put16(out, unsigned(value) & 0xFFFF);
    return out;
}

Bytes riff(std::initializer_list<Bytes> chunks) {
    Bytes body{'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks)
        body.insert(body.end(), c.begin(), c.end());
    Bytes out{'R', 'I', 'F', 'F'};
    // The size counts "WAVE" and all the chunks with their padding, but not the 8 bytes of "RIFF"
    // and the size itself.
    put32(out, std::uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

TEST(Wav, RoundTripKeepsRateChannelsAndEverySample) {
    // The samples include both ends of the 16-bit range, where a conversion that scales or clamps
    // would show.
    const PcmSound sound{22050, 2, {0, -1, 32767, -32768, 1234, -4321}};
    const Bytes bytes = encodeWav(sound);
    // The header is 12 bytes of RIFF and WAVE, 24 of format chunk and 8 of data tag and size; six
    // samples add 12.
    EXPECT_EQ(bytes.size(), 44u + 12u);
    std::string error;
    std::optional<PcmSound> decoded = decodeWav(bytes, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->sampleRate, 22050);
    EXPECT_EQ(decoded->channels, 2);
    EXPECT_EQ(decoded->samples, sound.samples);
    // Six samples in two channels are three frames, and the length is counted in frames.
    EXPECT_DOUBLE_EQ(decoded->seconds(), 3.0 / 22050.0);
}

TEST(Wav, ReadsPcmHeadersOfEightAndSixteenBits) {
    struct Case {
        const char* name;
        Bytes file;
        int channels;
        std::vector<std::int16_t> samples;
    };
    // An 8-bit sample becomes (value - 128) * 256, so 0 gives -32768, 128 gives 0 and 255 gives
    // 32512. In the last case three samples make one and a half stereo frames, and the half is
    // left out, so the result holds whole frames only.
    const Case cases[] = {
        {"8-bit is unsigned around 128",
         riff({fmtChunk(1, 1, 8000, 8), chunk("data", {0, 128, 255, 1})}),
         1,
         {-32768, 0, 32512, -32512}},
        {"16-bit stereo",
         riff({fmtChunk(1, 2, 8000, 16), chunk("data", samples16({5, -5, 300, -300}))}),
         2,
         {5, -5, 300, -300}},
        {"extensible PCM",
         riff({extensibleFmtChunk(1, 8000, 16, 1), chunk("data", samples16({7, -7}))}),
         1,
         {7, -7}},
        {"partial last frame dropped",
         riff({fmtChunk(1, 2, 8000, 16), chunk("data", samples16({1, 2, 3}))}),
         2,
         {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        std::optional<PcmSound> sound = decodeWav(c.file, &error);
        ASSERT_TRUE(sound) << error;
        EXPECT_EQ(sound->sampleRate, 8000);
        EXPECT_EQ(sound->channels, c.channels);
        EXPECT_EQ(sound->samples, c.samples);
    }
}

TEST(Wav, SkipsChunksItDoesNotUseIncludingOddSizedOnes) {
    // The LIST and junk bodies have 5 and 3 bytes, so each is followed by a padding byte. A reader
    // that did not step over it would look for the next tag one byte too early.
    const Bytes file = riff({chunk("LIST", {'I', 'N', 'F', 'O', 'x'}), fmtChunk(1, 1, 44100, 16),
                             chunk("fact", {1, 0, 0, 0}), chunk("junk", {9, 9, 9}),
                             chunk("data", samples16({100, -200, 300}))});
    std::string error;
    std::optional<PcmSound> sound = decodeWav(file, &error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->samples, (std::vector<std::int16_t>{100, -200, 300}));
}

// Every cut of a valid file is refused; run under a sanitizer this also shows no read past the end.
TEST(Wav, EveryTruncationIsRefusedWithAReason) {
    const Bytes file = riff({chunk("LIST", {'a', 'b', 'c', 'd'}), fmtChunk(1, 1, 8000, 16),
                             chunk("data", samples16({1, 2, 3, 4}))});
    // The file is 64 bytes long, and every shorter length is tried, including 0. A cut at 62
    // leaves three whole samples but is refused too, because the data chunk still declares 8
    // bytes. That differs from a partial last frame, where the declared size matches the bytes
    // present.
    for (std::size_t size = 0; size < file.size(); ++size) {
        SCOPED_TRACE(size);
        const Bytes cut(file.begin(), file.begin() + long(size));
        std::string error;
        EXPECT_FALSE(decodeWav(cut, &error));
        EXPECT_FALSE(error.empty());
    }
    // The uncut file must decode, or the refusals above would prove nothing about the cuts.
    EXPECT_TRUE(decodeWav(file));
}

TEST(Wav, RefusesWhatItCannotPlay) {
    struct Case {
        const char* name;
        Bytes file;
        const char* reason;
    };
    const Bytes data = chunk("data", samples16({1, 2}));
    // Each reason is a piece of the expected message, so a case refused for another cause fails.
    // Except where a chunk is missing or the outer tags are wrong, a valid data chunk follows,
    // which leaves the format as the only fault.
    const Case cases[] = {
        {"not riff", Bytes{'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, "RIFF WAVE"},
        {"not wave", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "RIFF WAVE"},
        {"float samples", riff({fmtChunk(3, 1, 8000, 32), data}), "only PCM"},
        {"extensible float", riff({extensibleFmtChunk(1, 8000, 32, 3), data}), "only PCM"},
        {"24-bit", riff({fmtChunk(1, 1, 8000, 24), data}), "24-bit"},
        {"no channels", riff({fmtChunk(1, 0, 8000, 16), data}), "channels"},
        {"no rate", riff({fmtChunk(1, 1, 0, 16), data}), "rate"},
        {"short fmt", riff({chunk("fmt ", {1, 0, 1, 0}), data}), "too short"},
        {"no fmt", riff({data}), "no fmt"},
        {"no data", riff({fmtChunk(1, 1, 8000, 16)}), "no data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(decodeWav(c.file, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(Wav, SoundWithoutRateOrChannels) {
    for (const PcmSound& sound : {PcmSound{0, 1, {1, 2}}, PcmSound{8000, 0, {1, 2}}}) {
        SCOPED_TRACE(::testing::Message() << sound.sampleRate << " Hz, " << sound.channels << " channels");
        // The length is 0 when the rate or the channel count is 0, where a plain division would
        // have no usable result.
        EXPECT_EQ(sound.seconds(), 0.0);
        // Captures from here on, so the one warning counted comes from encodeWav.
        testing::LogCapture log;
        EXPECT_TRUE(encodeWav(sound).empty());
        EXPECT_EQ(log.warnings().size(), 1u);
    }
}

}  // namespace
}  // namespace atelier
