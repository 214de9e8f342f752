#include "engine/image/jpeg_tables.h"

namespace atelier {
namespace {

constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kHuffmanTables = 0xC4;
constexpr std::size_t kMaxSymbols = 256;

// Markers without a length: the stuffed zero, TEM and the restart markers inside scan data.
bool standsAlone(std::uint8_t marker) {
    return marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

std::uint8_t byteAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    return at < bytes.size() ? bytes[at] : 0;  // stb reads zeros past the end
}

// Mirrors stb's reading of a table segment: while the declared length lasts, one byte of class
// and id, sixteen counts, then that many symbols; the counts are read before any length check.
bool tablesFit(std::span<const std::uint8_t> bytes, std::size_t at, long remaining) {
    while (remaining > 0) {
        ++at;
        std::size_t symbols = 0;
        for (int i = 0; i < 16; ++i, ++at)
            symbols += byteAt(bytes, at);
        if (symbols > kMaxSymbols) return false;
        at += symbols;
        remaining -= 17 + long(symbols);
    }
    return true;
}

}  // namespace

bool isJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == kMarker && bytes[1] == kStartOfImage;
}

bool jpegHuffmanTablesFit(std::span<const std::uint8_t> bytes) {
    // Progressive files define tables between scans too, so the walk goes on through scan data,
    // skipping every byte that does not start a segment.
    std::size_t at = 2;
    while (at + 3 < bytes.size()) {
        const std::uint8_t marker = bytes[at + 1];
        if (bytes[at] != kMarker || marker == kMarker) {
            ++at;
            continue;
        }
        if (standsAlone(marker)) {
            at += 2;
            continue;
        }
        if (marker == kEndOfImage) return true;
        const std::size_t length = std::size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        if (marker == kHuffmanTables && !tablesFit(bytes, at + 4, long(length) - 2)) return false;
        at += 2 + length;
    }
    return true;
}

}  // namespace atelier
