// Text helpers shared by the engine and the game: building log lines and parsing the plain
// numbers of data files, independent of the machine's locale.
#pragma once
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace atelier {

// Shortest text that reads back to the same value ("0.45", "26.9478", "1000").
std::string toText(float value);
std::string toText(double value);
inline std::string toText(int value) {
    return std::to_string(value);
}
inline std::string toText(long value) {
    return std::to_string(value);
}
inline std::string toText(long long value) {
    return std::to_string(value);
}
inline std::string toText(unsigned value) {
    return std::to_string(value);
}
inline std::string toText(unsigned long value) {
    return std::to_string(value);
}
inline std::string toText(unsigned long long value) {
    return std::to_string(value);
}
inline std::string toText(bool value) {
    return value ? "True" : "False";
}
inline std::string toText(std::string_view value) {
    return std::string(value);
}
inline std::string toText(const char* value) {
    return value ? value : "";
}
inline std::string toText(const std::string& value) {
    return value;
}

// Concatenates its arguments as text: str("Zavrseno XmlCategories : ", count).
template <class... Args>
std::string str(const Args&... args) {
    std::string out;
    ((out += toText(args)), ...);
    return out;
}

std::string_view trim(std::string_view text);
std::vector<std::string> split(std::string_view text, std::string_view separator);
bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);
std::string toLower(std::string_view text);

// Decimal integer with an optional sign and white space around it; none on anything else or overflow.
std::optional<int> parseInt(std::string_view text);
// Decimal number with "." as the decimal separator on every locale; white space around it allowed.
std::optional<float> parseFloat(std::string_view text);
// "true" or "false" in any letter case, white space around it allowed.
std::optional<bool> parseBool(std::string_view text);

// The text with control bytes written as "\x1b" (line breaks too, unless kept), so that what a
// damaged file holds can go into a log line without driving the terminal that shows it.
std::string printable(std::string_view text, bool keepLineBreaks = false);

}  // namespace atelier
