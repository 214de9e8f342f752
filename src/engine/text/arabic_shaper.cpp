/*
 * Converts Arabic text from logical order into joined glyph forms in display order, using FriBidi.
 * shapeArabic decodes the text, drops marks if asked, runs shapeLine on each line and joins the
 * results, so the output has the same line breaks. The two query functions only inspect bidi
 * types, letting a caller find a text's direction or whether it needs shaping at all.
 */
#include "engine/text/arabic_shaper.h"

#include <fribidi.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/text/utf8.h"

namespace atelier {
namespace {

// Used for both shaping and reordering. The Arabic flags add presentation forms and ligatures to
// FriBidi's defaults.
constexpr FriBidiFlags kShapeFlags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;

bool isDiacritic(char32_t c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670;
}

// One paragraph: joining, presentation forms, then display order. The paragraph's direction comes
// from its first strong letter, so an Arabic line reads from the right and a Latin one from the left.
std::optional<std::u32string> shapeLine(std::u32string_view line, FriBidiParType direction) {
    // An empty line is a valid result, unlike nullopt, which makes the caller give up on the whole
    // text.
    if (line.empty()) return std::u32string();
    const auto length = static_cast<FriBidiStrIndex>(line.size());
    std::vector<FriBidiChar> chars(line.begin(), line.end());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size());
    std::vector<FriBidiArabicProp> joining(line.size());

    // Each step feeds the next: bracket types need the bidi types, and the levels need both. The
    // level call also replaces a neutral direction with the one it found, which the reordering
    // then uses.
    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                            levels.data()) == 0) {
        return std::nullopt;
    }
    // Joining depends on a letter's neighbours in logical order, so it has to be finished before
    // the line is reordered.
    fribidi_get_joining_types(chars.data(), length, joining.data());
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    fribidi_shape(kShapeFlags, levels.data(), length, joining.data(), chars.data());
    if (fribidi_reorder_line(kShapeFlags, types.data(), length, 0, direction, levels.data(), chars.data(),
                             nullptr) == 0) {
        return std::nullopt;
    }
    // A lam-alef ligature takes the place of both letters and leaves a filler behind.
    std::u32string shaped;
    shaped.reserve(chars.size());
    // The word seen, lam, alef, meem has four letters; lam and alef merge, and dropping the filler
    // leaves three code points.
    for (FriBidiChar c : chars) {
        if (c != FRIBIDI_CHAR_FILL) shaped += static_cast<char32_t>(c);
    }
    return shaped;
}

void toHinduDigits(std::u32string& text) {
    for (char32_t& c : text) {
        // For example '7' becomes U+0660 + 7 = U+0667.
        if (c >= U'0' && c <= U'9') c = U'\u0660' + (c - U'0');
    }
}

}  // namespace

std::string shapeArabic(std::string_view utf8, bool diacritics, bool hinduDigits,
                        std::optional<bool> rightToLeft) {
    if (!isValidUtf8(utf8)) {
        log::warn(str("arabic shaper: text is not valid UTF-8, left unshaped: '", utf8, "'"));
        return std::string(utf8);
    }
    std::u32string text = decodeUtf8(utf8);
    if (!diacritics) std::erase_if(text, isDiacritic);

    // Without a given direction the neutral type lets each line decide for itself. shapeLine takes
    // it by value, so what one line resolves to does not carry over to the next.
    const FriBidiParType direction = !rightToLeft   ? FRIBIDI_PAR_ON
                                     : *rightToLeft ? FRIBIDI_PAR_RTL
                                                    : FRIBIDI_PAR_LTR;
    std::u32string out;
    out.reserve(text.size());
    size_t start = 0;
    while (true) {
        // find returns npos on the last line, and min turns that into the text's end. For "ab\ncd"
        // the ends are 2 and 5; for "ab\n" a last empty line is shaped and the newline is kept.
        const size_t end = std::min(text.find(U'\n', start), text.size());
        std::optional<std::u32string> line =
            shapeLine(std::u32string_view(text).substr(start, end - start), direction);
        if (!line) {
            log::warn(str("arabic shaper: the bidi library failed on '", utf8, "', left unshaped"));
            // Lines already shaped are discarded too, so the result never mixes display and
            // logical order.
            return std::string(utf8);
        }
        out += *line;
        if (end == text.size()) break;
        out += U'\n';
        start = end + 1;
    }
    // After reordering, so numbers keep the order they have with Western digits.
    if (hinduDigits) toHinduDigits(out);
    return encodeUtf8(out);
}

// Digits and spaces are not strong, so "12" followed by an Arabic word is true, while a Latin word
// before it makes the result false. Invalid UTF-8 gives false.
bool readsRightToLeft(std::string_view utf8) {
    if (!isValidUtf8(utf8)) return false;
    const std::u32string text = decodeUtf8(utf8);
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiChar> chars(text.begin(), text.end());
    fribidi_get_bidi_types(chars.data(), static_cast<FriBidiStrIndex>(chars.size()), types.data());
    return fribidi_get_par_direction(types.data(), static_cast<FriBidiStrIndex>(types.size())) ==
           FRIBIDI_PAR_RTL;
}

// Position does not matter here: a Latin sentence with one Hebrew word at its end is true, though
// readsRightToLeft says false for it.
bool hasRightToLeftLetters(std::string_view utf8) {
    if (!isValidUtf8(utf8)) return false;
    for (char32_t c : decodeUtf8(utf8))
        if (FRIBIDI_IS_RTL(fribidi_get_bidi_type(static_cast<FriBidiChar>(c)))) return true;
    return false;
}

}  // namespace atelier
