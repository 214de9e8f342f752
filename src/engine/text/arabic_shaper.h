// Arabic shaping for the interface texts: the layout draws one glyph per code point from left to
// right, so Arabic text is turned into its joined presentation forms (U+FB50-U+FDFF,
// U+FE70-U+FEFF) and put into left-to-right display order before it reaches a label. Each line
// ("\n") is ordered on its own; digits and spaces are kept.
#pragma once
#include <string>
#include <string_view>

namespace atelier {

// `utf8` in logical order in, display order out. With `diacritics` false the harakat
// (U+064B-U+065F) and the superscript alef (U+0670) are dropped; with `hinduDigits` true the
// digits 0-9 become U+0660-U+0669. Text that is not valid UTF-8, or that the bidi library cannot
// handle, comes back unchanged (logged).
std::string shapeArabic(std::string_view utf8, bool diacritics = false, bool hinduDigits = false);

}  // namespace atelier
