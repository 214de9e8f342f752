// Word tests on asset names: "EyesBlue", "bag02_black" and "Sun hat" hold the words that decide
// what the painters draw.
#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace atelier::artgen {

std::string lowerCase(std::string_view text);
// True when the lower-cased text contains one of the lower-case words.
bool hasWord(std::string_view text, std::span<const std::string_view> words);
inline bool hasWord(std::string_view text, std::initializer_list<std::string_view> words) {
    return hasWord(text, std::span<const std::string_view>(words.begin(), words.size()));
}

}  // namespace atelier::artgen
