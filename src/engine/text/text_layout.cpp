/*
 * Turns UTF-8 text into positioned glyph quads and a box around the block. The text is decoded, or
 * parsed as markup into code points with a style each, and placed in font pixels from a top-left
 * corner at (0, 0), with lines going down into negative y. Alignment needs the widest line, so a
 * second pass shifts the lines, moves the block to its anchor and scales it to local units. A line
 * stores just the index of its first glyph, so glyphs must stay in line order.
 */
#include "engine/text/text_layout.h"

#include <algorithm>

#include "engine/text/rich_text.h"
#include "engine/text/utf8.h"

namespace atelier {
namespace {

constexpr float kUnitsPerPixel = 0.1f;

// Characters that take no space and draw nothing. Tab and line feed are handled by the layout.
bool takesNoSpace(char32_t c) {
    // The control characters and DEL; the next line adds zero-width spaces and joiners, direction
    // marks, the word joiner and the byte order mark.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
    return (c >= 0x200B && c <= 0x200F) || c == 0x2060 || c == 0xFEFF;
}

struct Line {
    // The line's glyphs end where the next line's begin, or at the end of the list for the last
    // line. Equal indices mean a line that draws nothing.
    size_t firstGlyph = 0;
    float width = 0;
};

// Lines and glyphs in font pixels, with the block's top-left corner at (0, 0).
struct RawLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<Line> lines;
};

constexpr float kSlant = 0.2f;
constexpr float kBoldOffset = 0.045f;  // of the font's pixel size

// One link's stretch of a line, to underline once the line is placed.
struct Underline {
    float from = 0;
    float to = 0;
    float baseline = 0;
    int link = -1;
    Vec4 color{1};
};

// Stretches the font's "_" across the link but keeps its height and depth. An empty stretch, or a
// font whose "_" has no area, adds nothing.
void addUnderline(FontSet& fonts, RawLayout& raw, const Underline& line) {
    if (line.to <= line.from) return;
    const GlyphMetrics& bar = fonts.glyph(U'_');
    if (bar.size.x <= 0 || bar.size.y <= 0) return;
    const float top = line.baseline + bar.bearing.y;
    raw.glyphs.push_back({U'_',
                          bar.face,
                          bar.glyphIndex,
                          {line.from, top - bar.size.y},
                          {line.to, top},
                          true,
                          line.color,
                          0,
                          line.link});
}

// `styles` is null for plain text; otherwise it must hold one entry per code point, as both are
// read with the same index.
RawLayout placeInBlock(FontSet& fonts, std::u32string_view text, const std::vector<GlyphStyle>* styles,
                       const TextStyle& style) {
    RawLayout raw;
    raw.glyphs.reserve(text.size());
    raw.lines.push_back({});
    const float lineStep = fonts.lineHeight() * style.lineSpacing;
    // At least one pixel, so bold still shows at small sizes: 16 pixels would give 0.72 and gets
    // 1, 64 pixels give 2.88.
    const float boldOffset = std::max(1.0f, kBoldOffset * float(fonts.pixelSize()));
    // Puts the top of the first line at y 0: with an ascender of 30 the first baseline is at -30.
    float baseline = -fonts.ascender();
    float pen = 0;
    const GlyphMetrics* previous = nullptr;
    Underline underline;
    // Clearing the link to -1 makes a second call harmless.
    auto endUnderline = [&] {
        if (underline.link >= 0) addUnderline(fonts, raw, underline);
        underline = {};
    };

    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        const GlyphStyle plain;
        const GlyphStyle& look = styles ? (*styles)[i] : plain;
        // A line feed also clears the link, so a link that runs over a line break starts a fresh
        // stretch here, with the new line's pen and baseline. The stretch takes the colour of its
        // first character.
        if (look.link != underline.link) {
            endUnderline();
            if (look.link >= 0)
                underline = {pen, pen, baseline, look.link, look.hasColor ? look.color : kLinkColor};
        }
        if (c == U'\n') {
            // Must come before the new line records its first glyph, so that the underline is
            // shifted along with the line it belongs to.
            endUnderline();
            raw.lines.back().width = pen;
            raw.lines.push_back({raw.glyphs.size(), 0});
            baseline -= lineStep;
            pen = 0;
            previous = nullptr;
            continue;
        }
        if (c == U'\t') {
            // A fixed advance, not a tab stop: with tabSize 4 and a space of 8 pixels the pen
            // moves 32 from wherever it is.
            pen += style.tabSize * fonts.glyph(U' ').advance;
            previous = nullptr;
            underline.to = pen;
            continue;
        }
        // `previous` stays as it is, so the letters on either side still kern with each other.
        if (takesNoSpace(c)) continue;

        const GlyphMetrics& glyph = fonts.glyph(c);
        if (previous) pen += fonts.kerning(*previous, glyph);
        const bool ownColor = look.hasColor || look.link >= 0;
        const Vec4 color = look.hasColor ? look.color : look.link >= 0 ? kLinkColor : Vec4(1);
        // Glyphs without area, such as a space, get no quad but still advance the pen below.
        if (glyph.size.x > 0 && glyph.size.y > 0) {
            const Vec2 topLeft{pen + glyph.bearing.x, baseline + glyph.bearing.y};
            const PlacedGlyph placed{c,
                                     glyph.face,
                                     glyph.glyphIndex,
                                     {topLeft.x, topLeft.y - glyph.size.y},
                                     {topLeft.x + glyph.size.x, topLeft.y},
                                     ownColor,
                                     color,
                                     look.italic ? kSlant : 0.0f,
                                     look.link};
            raw.glyphs.push_back(placed);
            if (look.bold) {
                PlacedGlyph again = placed;
                again.min.x += boldOffset;
                again.max.x += boldOffset;
                raw.glyphs.push_back(again);
            }
        }
        // Bold letters advance further by the same offset, so the second copy does not eat into
        // the gap before the next letter.
        pen += glyph.advance + (look.bold ? boldOffset : 0.0f);
        previous = &glyph;
        underline.to = pen;
    }
    endUnderline();
    raw.lines.back().width = pen;
    return raw;
}

// Where the block's top-left corner goes, in pixels from the label's origin. The anchors are
// declared row by row, left to right, so the enumerator gives the column and the row.
Vec2 blockCorner(TextAnchor anchor, float width, float height) {
    // MiddleRight is 5, so column 2 and row 1: a block 100 wide and 40 high gets its corner at
    // (-100, 20).
    const int column = static_cast<int>(anchor) % 3;
    const int row = static_cast<int>(anchor) / 3;
    return {-width * 0.5f * float(column), height * 0.5f * float(row)};
}

// In a block 100 wide, a line of 60 moves by 0, 20 or 40. The block is as wide as its widest line,
// so the shift is not negative.
float lineShift(TextAlignment alignment, float blockWidth, float lineWidth) {
    switch (alignment) {
        case TextAlignment::Left:
            return 0;
        case TextAlignment::Center:
            return (blockWidth - lineWidth) * 0.5f;
        case TextAlignment::Right:
            return blockWidth - lineWidth;
    }
    return 0;
}

}  // namespace

TextLayout layoutText(FontSet& fonts, std::string_view utf8Text, const TextStyle& style) {
    TextLayout layout;
    if (utf8Text.empty()) return layout;

    RawLayout raw;
    if (style.richText) {
        RichText rich = parseRichText(utf8Text);
        raw = placeInBlock(fonts, rich.text, &rich.styles, style);
        layout.links = std::move(rich.links);
    } else {
        raw = placeInBlock(fonts, decodeUtf8(utf8Text), nullptr, style);
    }
    float width = 0;
    for (const Line& line : raw.lines)
        width = std::max(width, line.width);
    const float height = float(raw.lines.size()) * fonts.lineHeight() * style.lineSpacing;
    const Vec2 corner = blockCorner(style.anchor, width, height);

    const float fontSize = style.fontSize > 0 ? float(style.fontSize) : float(fonts.pixelSize());
    // With characterSize 1, fontSize 32 and a set of 64 pixels, one font pixel becomes 0.1 * 32 /
    // 64 = 0.05 units.
    const float unit = style.characterSize * kUnitsPerPixel * fontSize / float(fonts.pixelSize());
    for (size_t i = 0; i < raw.lines.size(); ++i) {
        const size_t end = i + 1 < raw.lines.size() ? raw.lines[i + 1].firstGlyph : raw.glyphs.size();
        const Vec2 offset = corner + Vec2{lineShift(style.alignment, width, raw.lines[i].width), 0};
        for (size_t g = raw.lines[i].firstGlyph; g < end; ++g) {
            // The offset is in font pixels, so it has to be added before scaling.
            raw.glyphs[g].min = (raw.glyphs[g].min + offset) * unit;
            raw.glyphs[g].max = (raw.glyphs[g].max + offset) * unit;
        }
    }
    layout.glyphs = std::move(raw.glyphs);
    layout.min = Vec2{corner.x, corner.y - height} * unit;
    layout.max = Vec2{corner.x + width, corner.y} * unit;
    layout.lineCount = static_cast<int>(raw.lines.size());
    return layout;
}

}  // namespace atelier
