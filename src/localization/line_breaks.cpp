#include "localization/line_breaks.h"

#include "engine/core/text.h"
#include "engine/text/utf8.h"

namespace atelier {
namespace {

// Characters that never start a row.
bool neverStartsRow(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"、。，．・：；？！ー～…‥々ゝゞヽヾ"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
        U"）」』】〉》〕〗〙〛］｝｣〞〟”’"
        U"！％），．：；？］｝｡､"
        U"!%),.:;?]}";
    return kClosing.find(c) != std::u32string_view::npos;
}

// Characters that never end a row.
bool neverEndsRow(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（「『【〈《〔〖〘〚［｛｢〝“‘([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

bool mayBreakBetween(char32_t before, char32_t after) {
    if (!isCjkCharacter(before) && !isCjkCharacter(after)) return false;
    return !neverStartsRow(after) && !neverEndsRow(before);
}

// One space-free word cut where its characters allow.
void cutWord(std::string_view word, std::vector<BreakUnit>& units) {
    const std::u32string chars = decodeUtf8(word);
    std::u32string unit;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (i > 0 && mayBreakBetween(chars[i - 1], chars[i])) {
            units.push_back({encodeUtf8(unit), false});
            unit.clear();
        }
        unit += chars[i];
    }
    units.push_back({encodeUtf8(unit), false});
}

}  // namespace

bool isCjkCharacter(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) ||  // CJK punctuation, hiragana, katakana
           (c >= 0x31F0 && c <= 0x31FF) ||  // small katakana
           (c >= 0x3400 && c <= 0x4DBF) ||  // Han extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||  // Han
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // Han extensions beyond the basic plane
}

// Words joined again where a space fell inside a tag: a '<' with no '>' after it.
std::vector<std::string> keepTagsWhole(std::vector<std::string> words) {
    std::vector<std::string> whole;
    for (std::string& word : words) {
        const bool insideTag = !whole.empty() && whole.back().rfind('<') != std::string::npos &&
                               (whole.back().rfind('>') == std::string::npos ||
                                whole.back().rfind('>') < whole.back().rfind('<'));
        if (insideTag)
            whole.back() += " " + word;
        else
            whole.push_back(std::move(word));
    }
    return whole;
}

std::vector<BreakUnit> breakUnits(std::string_view paragraph, bool keepTags) {
    std::vector<BreakUnit> units;
    std::vector<std::string> words = split(paragraph, " ");
    if (keepTags) words = keepTagsWhole(std::move(words));
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i].empty() || !isValidUtf8(words[i]))
            units.push_back({words[i], false});
        else
            cutWord(words[i], units);
        units.back().endsWord = true;
    }
    return units;
}

}  // namespace atelier
