/*
 * Turns numbers into text and back, and trims, splits, compares and escapes strings. The number
 * parsers share one path: trim, drop one leading plus, then accept the value only if from_chars
 * consumed all that was left. trim returns a view into the caller's characters, so it must not
 * outlive them, while split, toLower and printable return copies.
 */
#include "engine/core/text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

namespace atelier {
namespace {

template <class T>
std::string shortest(T value) {
    // The shortest form of a double needs at most 24 characters, as in "-1.7976931348623157e+308",
    // so the buffer cannot run out and the error code is not looked at.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool isSpace(char c) {
    // isspace is undefined for negative values other than EOF, which a plain char above 0x7f can
    // be.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::string toText(float value) {
    return shortest(value);
}
std::string toText(double value) {
    return shortest(value);
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    // find would match an empty separator at every position without moving on, and the loop would
    // never end.
    if (separator.empty()) {
        parts.emplace_back(text);
        return parts;
    }
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        // Empty parts are kept: "a,,b" gives "a", "" and "b", and a trailing separator gives a
        // last empty part.
        parts.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

bool startsWith(std::string_view text, std::string_view prefix) {
    // substr clamps the count, so a text shorter than the prefix just compares unequal.
    return text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix) {
    // The size test comes first because the subtraction would wrap for a longer suffix and make
    // substr throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string toLower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::optional<int> parseInt(std::string_view text) {
    text = trim(text);
    // from_chars takes a minus sign but rejects a plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12px" stops at the p, short of the end, and an overflow sets ec; both give none.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> parseFloat(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    float value = 0;
    auto [ptr, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<bool> parseBool(std::string_view text) {
    std::string lower = toLower(trim(text));
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

std::string printable(std::string_view text, bool keepLineBreaks) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass unchanged, which keeps UTF-8 letters whole.
        if ((byte >= 0x20 && byte != 0x7f) || (keepLineBreaks && c == '\n')) {
            out += c;
            continue;
        }
        out += "\\x";
        // High four bits first: 0x1b becomes "1" and then "b".
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    }
    return out;
}

}  // namespace atelier
