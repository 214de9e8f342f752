// Reading one tEXt chunk out of PNG bytes. The bytes may come from anywhere (a picture dropped on
// the window), so every length is checked against what is left before it is used, and nothing but
// the chunk headers and the one chunk's data is looked at.
#include <array>
#include <cstring>

#include "engine/image/image.h"

namespace atelier {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kChunkHeader = 8;  // length and type
constexpr size_t kChunkCrc = 4;
// A chunk longer than this is not valid PNG (its length is a 31-bit number).
constexpr std::uint32_t kLongestChunk = 0x7fffffff;

std::uint32_t bigEndian(const std::uint8_t* at) {
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

}  // namespace

std::optional<std::string> pngText(std::span<const std::uint8_t> bytes, std::string_view keyword,
                                   size_t mostBytes) {
    if (bytes.size() < kSignature.size() ||
        std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) != 0)
        return std::nullopt;
    size_t at = kSignature.size();
    while (bytes.size() - at >= kChunkHeader) {
        const std::uint32_t length = bigEndian(bytes.data() + at);
        const std::uint8_t* type = bytes.data() + at + 4;
        if (length > kLongestChunk) return std::nullopt;
        const size_t left = bytes.size() - at - kChunkHeader;
        if (size_t(length) > left || left - size_t(length) < kChunkCrc) return std::nullopt;
        const std::uint8_t* data = type + 4;
        if (std::memcmp(type, "IEND", 4) == 0) return std::nullopt;
        if (std::memcmp(type, "tEXt", 4) == 0 && length > keyword.size() &&
            std::memcmp(data, keyword.data(), keyword.size()) == 0 && data[keyword.size()] == 0) {
            const size_t textLength = length - keyword.size() - 1;
            if (textLength > mostBytes) return std::nullopt;
            return std::string(reinterpret_cast<const char*>(data) + keyword.size() + 1, textLength);
        }
        at += kChunkHeader + length + kChunkCrc;
    }
    return std::nullopt;
}

}  // namespace atelier
