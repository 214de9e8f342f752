// The two forms of an interface text. Labels draw one glyph after another from the left, so an
// Arabic text is drawn in its display form: joined letters in left-to-right order. Everything that
// lays text out itself (a notification server, a share target, the on-screen keyboard, a log) and
// everything that breaks a text into rows needs the reading order instead. The display forms made
// here remember the text they came from, so that either form can be had from the other.
//
// Main thread only, like the labels.
#pragma once
#include <string>
#include <string_view>

namespace atelier {

class DisplayText {
public:
    // The display form of `logical` (diacritic marks dropped, Western digits), remembered.
    static std::string shape(std::string_view logical);
    // Rows in reading order, separated by "\n", each shaped and ordered on its own with the
    // direction of the paragraph they were broken from. Not remembered: fitters try many.
    static std::string shapeRows(std::string_view logicalRows, bool rightToLeft);
    // Remembers that `shown` is drawn for `logical`.
    static void remember(std::string shown, std::string logical);

    // The reading order of a display form made here; any other text as it is.
    static std::string logical(std::string_view shown);
    // Whether `shown` is a display form made here.
    static bool isShaped(std::string_view shown);
};

}  // namespace atelier
