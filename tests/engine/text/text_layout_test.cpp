/*
 * Checks how text becomes placed glyphs and a block box, with y pointing up. Expected sizes are
 * computed from the font set's own metrics times the size of a font pixel, so they hold whatever
 * the installed font measures. The box follows pen advances and line heights rather than ink,
 * which is why spaces and empty lines count in it without leaving glyphs. Later tests compare a
 * styled layout with a plain one of the same text to isolate what a style changes.
 */
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include "text_test_support.h"

namespace atelier {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the helpers and tests may
    // dereference the fonts without checking.
    void SetUp() override {
        fonts_ = testing::latinThenChineseFonts();
        ASSERT_TRUE(fonts_);
    }
    TextLayout layout(std::string_view text, TextStyle style = {}) {
        return layoutText(*fonts_, text, style);
    }
    // Taken from the block box and not from the glyphs, so blanks that place no glyph still add to
    // it.
    float width(std::string_view text, TextStyle style = {}) {
        const TextLayout l = layout(text, style);
        return l.max.x - l.min.x;
    }
    float height(std::string_view text, TextStyle style = {}) {
        const TextLayout l = layout(text, style);
        return l.max.y - l.min.y;
    }
    // One font pixel at characterSize 1.
    static constexpr float kUnit = 0.1f;

    std::shared_ptr<FontSet> fonts_;
};

TEST_F(TextLayoutTest, WidthGrowsWithTheTextAndTrailingSpacesCount) {
    EXPECT_LT(width("a"), width("ab"));
    EXPECT_LT(width("ab"), width("abc"));
    EXPECT_NEAR(width("a "), width("a") + fonts_->glyph(U' ').advance * kUnit, 1e-4f);
    EXPECT_NEAR(width("a  "), width("a") + 2 * fonts_->glyph(U' ').advance * kUnit, 1e-4f);
    // The trailing space moves the pen but places nothing.
    EXPECT_EQ(layout("a ").glyphs.size(), 1u);
    EXPECT_GT(width("   "), 0);
    EXPECT_TRUE(layout("   ").glyphs.empty());
}

TEST_F(TextLayoutTest, BlockHeightIsLineCountTimesLineHeightTimesSpacing) {
    for (float spacing : {1.0f, 1.5f, 0.8f}) {
        SCOPED_TRACE(spacing);
        TextStyle style;
        style.lineSpacing = spacing;
        // Spacing scales the whole line, not just the gap between lines: a single line at 1.5 is
        // already 1.5 line heights tall.
        const float line = fonts_->lineHeight() * spacing * kUnit;
        EXPECT_NEAR(height("Hag", style), line, 1e-4f);
        EXPECT_NEAR(height("Hag\nHag", style), 2 * line, 1e-4f);
        EXPECT_NEAR(height("a\n\nb", style), 3 * line, 1e-4f);
        EXPECT_EQ(layout("a\n\nb", style).lineCount, 3);
        // A newline at the end opens one more, empty line, so "a\n" counts as two.
        EXPECT_NEAR(height("a\n", style), 2 * line, 1e-4f);
    }
}

TEST_F(TextLayoutTest, TheBlockIsAsWideAsItsLongestLine) {
    EXPECT_NEAR(width("Hi\nHello\nHey"), width("Hello"), 1e-4f);
}

TEST_F(TextLayoutTest, TheAnchorPlacesTheBlockAroundTheOrigin) {
    const float w = width("Hello\nHi");
    const float h = height("Hello\nHi");
    struct Case {
        TextAnchor anchor;
        Vec2 min, max;
    };
    // The anchor names the point of the block that sits on the origin. An upper anchor therefore
    // leaves the block below it, from -h to 0, and a lower one puts it above, from 0 to h.
    const Case cases[] = {
        {TextAnchor::UpperLeft, {0, -h}, {w, 0}},
        {TextAnchor::UpperCenter, {-w / 2, -h}, {w / 2, 0}},
        {TextAnchor::UpperRight, {-w, -h}, {0, 0}},
        {TextAnchor::MiddleLeft, {0, -h / 2}, {w, h / 2}},
        {TextAnchor::MiddleCenter, {-w / 2, -h / 2}, {w / 2, h / 2}},
        {TextAnchor::MiddleRight, {-w, -h / 2}, {0, h / 2}},
        {TextAnchor::LowerLeft, {0, 0}, {w, h}},
        {TextAnchor::LowerCenter, {-w / 2, 0}, {w / 2, h}},
        {TextAnchor::LowerRight, {-w, 0}, {0, h}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        TextStyle style;
        style.anchor = c.anchor;
        const TextLayout l = layout("Hello\nHi", style);
        EXPECT_NEAR(l.min.x, c.min.x, 1e-4f);
        EXPECT_NEAR(l.min.y, c.min.y, 1e-4f);
        EXPECT_NEAR(l.max.x, c.max.x, 1e-4f);
        EXPECT_NEAR(l.max.y, c.max.y, 1e-4f);
        // The glyphs move with the block.
        const TextLayout upperLeft = layout("Hello\nHi");
        // Same text, same glyph order, so index 3 is the second "l" of "Hello" in both layouts and
        // can be compared directly.
        ASSERT_EQ(l.glyphs.size(), upperLeft.glyphs.size());
        const Vec2 shift = l.min - upperLeft.min;
        EXPECT_NEAR(l.glyphs[3].min.x, upperLeft.glyphs[3].min.x + shift.x, 1e-4f);
        EXPECT_NEAR(l.glyphs[3].min.y, upperLeft.glyphs[3].min.y + shift.y, 1e-4f);
    }
}

TEST_F(TextLayoutTest, GlyphsSitInsideTheirLines) {
    const TextLayout l = layout("Hag\nHag");
    ASSERT_EQ(l.glyphs.size(), 6u);
    const float line = fonts_->lineHeight() * kUnit;
    for (size_t i = 0; i < l.glyphs.size(); ++i) {
        SCOPED_TRACE(i);
        const PlacedGlyph& g = l.glyphs[i];
        const float lineTop = l.max.y - float(i / 3) * line;
        EXPECT_LE(g.max.y, lineTop + 1e-4f);
        EXPECT_GE(g.min.y, lineTop - line - 1e-4f);
        // Half a font pixel of slack at the sides, because ink may reach slightly past the pen
        // positions that bound the box.
        EXPECT_GE(g.min.x, l.min.x - 0.5f * kUnit);
        EXPECT_LE(g.max.x, l.max.x + 0.5f * kUnit);
        EXPECT_LT(g.min.x, g.max.x);
        EXPECT_LT(g.min.y, g.max.y);
    }
    // The descender of "g" reaches below the baseline that "H" stands on.
    EXPECT_LT(l.glyphs[2].min.y, l.glyphs[0].min.y - 5 * kUnit);
    // Both glyphs are an "H", so their bottoms differ by exactly one line height.
    EXPECT_NEAR(l.glyphs[3].min.y, l.glyphs[0].min.y - line, 1e-4f);
}

// Glyph 0 starts the short line and glyph 2 the long one. The longest line fills the block and
// must stay put, while the short one moves by all the spare width for Right and half of it for
// Center: widths of 1 and 5 would give shifts of 4 and 2. The block box is the same for each
// alignment.
TEST_F(TextLayoutTest, AlignmentMovesShorterLinesInsideTheBlock) {
    const float shortWidth = width("ii");
    const float longWidth = width("WWWW");
    struct Case {
        TextAlignment alignment;
        float shift;
    };
    const TextLayout left = layout("ii\nWWWW");
    for (Case c : {Case{TextAlignment::Left, 0}, Case{TextAlignment::Center, (longWidth - shortWidth) / 2},
                   Case{TextAlignment::Right, longWidth - shortWidth}}) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        TextStyle style;
        style.alignment = c.alignment;
        const TextLayout aligned = layout("ii\nWWWW", style);
        EXPECT_NEAR(aligned.glyphs[0].min.x, left.glyphs[0].min.x + c.shift, 1e-4f);
        EXPECT_NEAR(aligned.glyphs[2].min.x, left.glyphs[2].min.x, 1e-4f);
        EXPECT_EQ(aligned.min, left.min);
        EXPECT_EQ(aligned.max, left.max);
    }
}

TEST_F(TextLayoutTest, CharacterSizeAndFontSizeScaleEverythingLinearly) {
    const TextLayout base = layout("Hello 中文\nWorld");
    struct Case {
        float characterSize;
        int fontSize;
        float scale;
    };
    const int half = fonts_->pixelSize() / 2;
    // The scale is the character size times the font size over the set's pixel size, so 3 at half
    // size gives 1.5. A font size of 0 stands for the set's own size and leaves the character size
    // alone.
    for (Case c : {Case{2, 0, 2}, Case{0.01f, 0, 0.01f}, Case{1, half, 0.5f}, Case{3, half, 1.5f}}) {
        SCOPED_TRACE(c.scale);
        TextStyle style;
        style.characterSize = c.characterSize;
        style.fontSize = c.fontSize;
        const TextLayout scaled = layout("Hello 中文\nWorld", style);
        EXPECT_NEAR(scaled.min.y, base.min.y * c.scale, 1e-4f);
        EXPECT_NEAR(scaled.max.x, base.max.x * c.scale, 1e-4f);
        ASSERT_EQ(scaled.glyphs.size(), base.glyphs.size());
        for (size_t i = 0; i < base.glyphs.size(); ++i) {
            EXPECT_NEAR(scaled.glyphs[i].min.x, base.glyphs[i].min.x * c.scale, 1e-4f);
            EXPECT_NEAR(scaled.glyphs[i].max.y, base.glyphs[i].max.y * c.scale, 1e-4f);
        }
    }
}

// Empty text has no lines at all, unlike a lone trailing newline, so there is no height for the
// anchor to shift by.
TEST_F(TextLayoutTest, AnEmptyTextIsAZeroBoxAtTheOrigin) {
    for (TextAnchor anchor : {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight}) {
        TextStyle style;
        style.anchor = anchor;
        const TextLayout l = layout("", style);
        EXPECT_EQ(l.min, Vec2(0));
        EXPECT_EQ(l.max, Vec2(0));
        EXPECT_EQ(l.lineCount, 0);
        EXPECT_TRUE(l.glyphs.empty());
    }
}

TEST_F(TextLayoutTest, GlyphsCarryTheFaceThatDrawsThem) {
    const TextLayout l = layout("a中");
    ASSERT_EQ(l.glyphs.size(), 2u);
    EXPECT_EQ(l.glyphs[0].codepoint, U'a');
    EXPECT_EQ(l.glyphs[0].face, 0);
    EXPECT_EQ(l.glyphs[1].codepoint, U'中');
    EXPECT_EQ(l.glyphs[1].face, 1);
    EXPECT_EQ(l.glyphs[1].glyphIndex, fonts_->glyph(U'中').glyphIndex);
}

TEST_F(TextLayoutTest, TabsAreSpacesAndOtherControlCharactersTakeNoRoom) {
    const float space = fonts_->glyph(U' ').advance * kUnit;
    // A tab adds a fixed number of spaces, 4 by default, wherever it stands. It does not advance
    // to a tab stop, or the "a" before it would shorten it.
    EXPECT_NEAR(width("a\tb"), width("ab") + 4 * space, 1e-4f);
    TextStyle narrowTabs;
    narrowTabs.tabSize = 2;
    EXPECT_NEAR(width("a\tb", narrowTabs), width("ab") + 2 * space, 1e-4f);
    // The letter after the escape has to be one that is no hex digit: "\x01b" would be read as the
    // single character 0x1B.
    EXPECT_NEAR(width("a\r\x01z"), width("az"), 1e-4f);
    // The carriage return adds no line of its own; the second line is the empty one after the
    // newline.
    EXPECT_EQ(layout("a\r\n").lineCount, 2);
}

TEST(TextLayoutKerning, KerningNarrowsPairsOfAFaceThatHasIt) {
    auto fonts = FontSet::load({testing::family("DejaVu Sans")});
    ASSERT_TRUE(fonts);
    const auto widthOf = [&](std::string_view text) {
        const TextLayout l = layoutText(*fonts, text, {});
        return l.max.x - l.min.x;
    };
    // A letter laid out alone has no pair to kern, so the sum on the right is the width without
    // kerning. The margin of 0.1 is one font pixel at the default size, well above rounding noise.
    EXPECT_LT(widthOf("AV"), widthOf("A") + widthOf("V") - 0.1f);
}

}  // namespace
}  // namespace atelier
