// The layout of one 3D text label: where each glyph's quad goes and the box of the whole block,
// in the label's local units (x right, y up, origin at the label's position). Game code measures
// labels with the box to fit texts into their frames, and the renderer draws the quads, so a
// label measures the same with or without a window.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/font_set.h"

namespace atelier {

// Which point of the text block sits at the label's origin.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// How shorter lines sit inside the block, which is as wide as its longest line.
enum class TextAlignment { Left, Center, Right };

struct TextStyle {
    float characterSize = 1;  // one font pixel is characterSize * 0.1 local units
    int fontSize = 0;         // glyphs scale by fontSize / the set's pixelSize; 0: the set's own size
    float lineSpacing = 1;    // multiplies the font's line height
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    float tabSize = 4;      // a tab advances this many spaces
    bool richText = false;  // the text's markup (rich_text.h) styles it instead of showing
};

// A quad for one visible glyph; spaces and control characters have none. Draw it with the
// `GlyphAtlas` slot of (face, glyphIndex): min takes the slot's uvMin, max its uvMax.
// Rich text adds a colour (in place of the label's), a slant and a link to some glyphs; bold
// letters are drawn twice, a hair apart, and a link's underline is its font's "_" stretched under it.
struct PlacedGlyph {
    char32_t codepoint = 0;
    int face = 0;
    unsigned glyphIndex = 0;
    Vec2 min{0};
    Vec2 max{0};
    bool hasColor = false;  // false: drawn in the label's colour
    Vec4 color{1};
    float slant = 0;  // the top edge moves right by slant times the quad's height
    int link = -1;    // index into TextLayout::links
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    // The block: as wide as the longest line (advances, so spaces count, kerning applied) and
    // lineCount line heights high, placed by the anchor. Glyph quads may reach a little outside
    // it (an overhanging letter, descenders when lineSpacing is below 1).
    Vec2 min{0};
    Vec2 max{0};
    int lineCount = 0;               // lines are broken at "\n" only; an empty text has none
    std::vector<std::string> links;  // the addresses of a rich text's links
};

TextLayout layoutText(FontSet& fonts, std::string_view utf8Text, const TextStyle& style);

}  // namespace atelier
