// Arabic shaping for the interface texts: the layout draws one glyph per code point from left to
// right, so Arabic text is turned into its joined presentation forms (U+FB50-U+FDFF,
// U+FE70-U+FEFF) and put into left-to-right display order before it reaches a label. Each line
// ("\n") is ordered on its own; digits and spaces are kept. Rows broken from one paragraph are
// ordered with the paragraph's direction, so that a row starting with a Latin word still reads
// from the right in an Arabic paragraph.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace atelier {

// `utf8` in logical order in, display order out. With `diacritics` false the harakat
// (U+064B-U+065F) and the superscript alef (U+0670) are dropped; with `hinduDigits` true the
// digits 0-9 become U+0660-U+0669. Text that is not valid UTF-8, or that the bidi library cannot
// handle, comes back unchanged (logged).
// `rightToLeft` sets every line's direction; without it each line takes the direction of its
// first strong letter.
std::string shapeArabic(std::string_view utf8, bool diacritics = false, bool hinduDigits = false,
                        std::optional<bool> rightToLeft = std::nullopt);

// The direction of a text by its first strong letter: true when it is Arabic or Hebrew. A text
// without strong letters reads from the left.
bool readsRightToLeft(std::string_view utf8);

// Whether the text holds a letter written from the right, which only shaping puts in order.
bool hasRightToLeftLetters(std::string_view utf8);

}  // namespace atelier
