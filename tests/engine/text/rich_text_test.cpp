// The markup of rich labels: bold, italic, colour, line breaks and links styled, anything else
// left as the text it is; and the layout that draws it.
#include "engine/text/rich_text.h"

#include <gtest/gtest.h>

#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"
#include "text_test_support.h"

namespace atelier {
namespace {

// There is one style per character of the resulting text, and the line break counts as one. In
// "abcd\nef" index 4 is therefore the newline, 5 the linked "e" and 6 the "f" after the link.
TEST(RichText, StylesTheTextBetweenItsTags) {
    const RichText rich =
        parseRichText("a<b>b<i>c</i></b><color=#ff000080>d</color><br><a href=\"https://x\">e</a>f");
    EXPECT_EQ(rich.text, U"abcd\nef");
    ASSERT_EQ(rich.styles.size(), 7u);
    EXPECT_FALSE(rich.styles[0].bold);
    EXPECT_TRUE(rich.styles[1].bold);
    EXPECT_FALSE(rich.styles[1].italic);
    EXPECT_TRUE(rich.styles[2].bold && rich.styles[2].italic);
    EXPECT_TRUE(rich.styles[3].hasColor);
    EXPECT_NEAR(rich.styles[3].color.r, 1.0f, 1e-6f);
    // The last two hex digits are the alpha: 0x80 is 128, out of 255.
    EXPECT_NEAR(rich.styles[3].color.a, 128 / 255.0f, 1e-6f);
    EXPECT_FALSE(rich.styles[3].bold);
    EXPECT_EQ(rich.styles[5].link, 0);
    EXPECT_EQ(rich.styles[6].link, -1);
    ASSERT_EQ(rich.links.size(), 1u);
    EXPECT_EQ(rich.links[0], "https://x");
}

TEST(RichText, WhatItDoesNotKnowIsShownAsText) {
    struct Case {
        const char* markup;
        const char32_t* shown;
    };
    // Covers an unsupported tag, a colour that is not in hex, a closing tag with nothing open,
    // loose angle brackets, a tag that never ends and a link address without quotes. Each has to
    // come back character for character, with no style set.
    for (Case c :
         {Case{"<u>under</u>", U"<u>under</u>"}, Case{"<color=red>x</color>", U"<color=red>x</color>"},
          Case{"x</b>", U"x</b>"}, Case{"1 < 2 > 0", U"1 < 2 > 0"}, Case{"a <b", U"a <b"},
          Case{"<a href=x>y</a>", U"<a href=x>y</a>"}}) {
        SCOPED_TRACE(c.markup);
        const RichText rich = parseRichText(c.markup);
        EXPECT_EQ(rich.text, c.shown);
        for (const GlyphStyle& style : rich.styles)
            EXPECT_FALSE(style.bold || style.italic || style.hasColor);
    }
}

TEST(RichTextLayout, DrawsBoldTwiceItalicSlantedAndLinksUnderlinedInTheirColour) {
    auto fonts = testing::latinFonts();
    ASSERT_NE(fonts, nullptr);
    TextStyle style;
    style.richText = true;
    const TextLayout plain = layoutText(*fonts, "Hello", style);
    const TextLayout bold = layoutText(*fonts, "<b>Hello</b>", style);
    // Bold lays every glyph down twice, so the 5 letters of "Hello" become 10. The second copy is
    // shifted, which is what widens the block.
    EXPECT_EQ(bold.glyphs.size(), 2 * plain.glyphs.size());
    EXPECT_GT(bold.max.x - bold.min.x, plain.max.x - plain.min.x);

    const TextLayout italic = layoutText(*fonts, "<i>Hello</i>", style);
    for (const PlacedGlyph& glyph : italic.glyphs)
        EXPECT_GT(glyph.slant, 0);

    const TextLayout link = layoutText(*fonts, "see <a href=\"https://example.com\">here</a>", style);
    ASSERT_EQ(link.links.size(), 1u);
    EXPECT_EQ(link.links[0], "https://example.com");
    // The link ends the text, so its underline, a "_" glyph carrying the link's index, is the last
    // glyph of the layout.
    const PlacedGlyph& bar = link.glyphs.back();
    EXPECT_EQ(bar.codepoint, U'_');
    EXPECT_EQ(bar.link, 0);
    EXPECT_EQ(bar.color, kLinkColor);
    // The underline runs under the whole word.
    float wordMin = 1e9f, wordMax = -1e9f;
    // The bar shares the link index with the letters, so it has to be left out here or it would be
    // measured against itself.
    for (const PlacedGlyph& glyph : link.glyphs)
        if (glyph.link == 0 && glyph.codepoint != U'_') {
            wordMin = std::min(wordMin, glyph.min.x);
            wordMax = std::max(wordMax, glyph.max.x);
            EXPECT_EQ(glyph.color, kLinkColor);
        }
    EXPECT_LE(bar.min.x, wordMin + 0.01f);
    EXPECT_GE(bar.max.x, wordMax - 0.01f);

    const TextLayout broken = layoutText(*fonts, "one<br>two", style);
    EXPECT_EQ(broken.lineCount, 2);
    // Off, the markup is text.
    style.richText = false;
    // Now "<b>" and "</b>" are drawn as 3 + 4 = 7 more glyphs, and nothing is doubled.
    EXPECT_EQ(layoutText(*fonts, "<b>Hello</b>", style).glyphs.size(), plain.glyphs.size() + 7);
}

}  // namespace
}  // namespace atelier
