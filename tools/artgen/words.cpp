/*
 * Searches lower-cased names for plain substrings, so "hat" is also found in "that".
 */
#include "tools/artgen/words.h"

#include <cctype>

namespace atelier::artgen {

std::string lowerCase(std::string_view text) {
    std::string out(text);
    // Without the cast, a negative char passed to tolower is undefined behaviour.
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool hasWord(std::string_view text, std::span<const std::string_view> words) {
    const std::string lower = lowerCase(text);
    for (std::string_view w : words) {
        if (lower.find(w) != std::string::npos) return true;
    }
    // An empty word list also ends here.
    return false;
}

}  // namespace atelier::artgen
