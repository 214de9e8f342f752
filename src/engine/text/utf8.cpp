/*
 * Converts between UTF-8 and code points and checks whether bytes are well formed. Decoding and
 * validation step through the text with the same decodeOne, so they agree on what is ill-formed.
 * It consumes at least one byte per call, which is what makes both loops end.
 */
#include "engine/text/utf8.h"

#include <cstdint>

namespace atelier {
namespace {

struct Decoded {
    char32_t codepoint;
    size_t length;  // bytes consumed; at least 1
    // Tells an error apart from a U+FFFD that was properly encoded in the text.
    bool valid;
};

bool isContinuation(std::uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// The allowed range of the second byte rules out overlong forms, surrogates and values past
// U+10FFFF before any of them is assembled.
Decoded decodeOne(std::string_view text, size_t at) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    if (lead < 0x80) return {lead, 1, true};

    size_t length = 0;
    char32_t value = 0;
    std::uint8_t secondMin = 0x80;
    std::uint8_t secondMax = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0) secondMin = 0xA0;
        if (lead == 0xED) secondMax = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0) secondMin = 0x90;
        if (lead == 0xF4) secondMax = 0x8F;
    } else {
        return {kReplacementCharacter, 1, false};
    }

    for (size_t i = 1; i < length; ++i) {
        // Only the bytes before the failing one are consumed, so that one is decoded afresh: E2 41
        // gives U+FFFD and then "A".
        if (at + i >= text.size()) return {kReplacementCharacter, i, false};
        const auto byte = static_cast<std::uint8_t>(text[at + i]);
        const bool inRange = i == 1 ? byte >= secondMin && byte <= secondMax : isContinuation(byte);
        if (!inRange) return {kReplacementCharacter, i, false};
        // Each byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (byte & 0x3F);
    }
    return {value, length, true};
}

void append(std::string& out, char32_t c) {
    // Replaced before the length is chosen, so the three-byte branch writes it as EF BF BD.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacementCharacter;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::u32string decodeUtf8(std::string_view utf8) {
    std::u32string out;
    // An upper bound, as each code point uses up at least one byte.
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        const Decoded d = decodeOne(utf8, at);
        out += d.codepoint;
        at += d.length;
    }
    return out;
}

std::string encodeUtf8(std::u32string_view codepoints) {
    std::string out;
    out.reserve(codepoints.size());
    for (char32_t c : codepoints)
        append(out, c);
    return out;
}

bool isValidUtf8(std::string_view utf8) {
    for (size_t at = 0; at < utf8.size();) {
        const Decoded d = decodeOne(utf8, at);
        if (!d.valid) return false;
        at += d.length;
    }
    return true;
}

}  // namespace atelier
