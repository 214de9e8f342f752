// The small markup a label may be given when its rich text is on: <b>bold</b>, <i>italic</i>,
// <color=#rrggbb> or <color=#rrggbbaa> ... </color>, <br> for a line break, and <a href="...">
// or <a> for a link, drawn in the link colour and underlined. Tags nest; a closing tag closes the
// innermost open tag of its kind. Anything else in angle brackets (an unknown tag, a colour that
// does not parse, a closing tag with nothing open) is shown as the text it is.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace atelier {

struct GlyphStyle {
    bool bold = false;
    bool italic = false;
    bool hasColor = false;  // false: the label's own colour
    Vec4 color{1};
    int link = -1;  // index into RichText::links, or -1
};

struct RichText {
    std::u32string text;             // without the markup; <br> became "\n"
    std::vector<GlyphStyle> styles;  // one per code point of `text`
    std::vector<std::string> links;  // the addresses, in order ("" for an <a> without one)
};

// Text that is not valid UTF-8 comes back as it is, unstyled.
RichText parseRichText(std::string_view markup);

// The blue of links when no colour is asked for.
inline constexpr Vec4 kLinkColor{0.16f, 0.36f, 0.86f, 1};

}  // namespace atelier
