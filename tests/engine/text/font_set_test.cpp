/*
 * Checks a set of font faces built from an ordered list of requests: which face serves a code
 * point, what its metrics are, and the bitmap rendered from it. The order of the requests is the
 * order of fallback. A lookup by code point yields the face and glyph index that rendering then
 * takes, so the tests go through the lookup first.
 */
#include "engine/text/font_set.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"
#include "text_test_support.h"

namespace atelier {
namespace {

using testing::family;
using testing::fontFile;
using testing::LogCapture;

TEST(FontSet, ACodePointMissingFromTheFirstFaceComesFromTheNext) {
    auto fonts = testing::latinThenChineseFonts();
    ASSERT_TRUE(fonts);
    ASSERT_EQ(fonts->faceCount(), 2);
    EXPECT_EQ(fonts->face(1).faceIndex, 2);  // Simplified Chinese in the collection

    // This reference is still read after the next lookup, so loading another glyph must leave
    // earlier metrics where they are.
    const GlyphMetrics& latin = fonts->glyph(U'A');
    const GlyphMetrics& chinese = fonts->glyph(U'中');
    EXPECT_EQ(latin.face, 0);
    EXPECT_EQ(chinese.face, 1);
    // Index 0 is a font's missing-glyph entry, so a nonzero index shows the face really has the
    // character.
    EXPECT_NE(chinese.glyphIndex, 0u);
    EXPECT_GT(chinese.advance, latin.advance);
}

TEST(FontSet, FacesThatFailAreLeftOutAndNoneGivesNull) {
    testing::TempDir dir;
    const auto notAFont = dir / "not-a-font.ttf";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // set tries to load it.
    std::ofstream(notAFont) << "plain text, not a font";
    LogCapture log;
    // Three requests fail in different ways: a family not installed, a file that is absent, and a
    // file that is no font. The one left becomes face 0, so failures leave no gaps in the
    // numbering.
    auto fonts = FontSet::load({family("Atelier Missing Sans"), fontFile(dir / "absent.ttf"),
                                fontFile(notAFont), family("Noto Sans")});
    ASSERT_TRUE(fonts);
    EXPECT_EQ(fonts->faceCount(), 1);
    EXPECT_EQ(fonts->face(0).file.filename(), "NotoSans-Regular.ttf");
    EXPECT_TRUE(log.saw("not-a-font.ttf"));

    EXPECT_EQ(FontSet::load({family("Atelier Missing Sans")}), nullptr);
    EXPECT_EQ(FontSet::load({}), nullptr);
    EXPECT_TRUE(log.saw("none of the"));
}

TEST(FontSet, MetricsAreInPixelsAtThePixelSize) {
    auto small = FontSet::load({family("Noto Sans")}, 24);
    auto large = FontSet::load({family("Noto Sans")}, 96);
    ASSERT_TRUE(small && large);
    EXPECT_EQ(large->pixelSize(), 96);
    EXPECT_GT(small->ascender(), 0);
    EXPECT_LT(small->descender(), 0);
    EXPECT_NEAR(small->lineHeight(), small->ascender() - small->descender(), 0.5f);
    // 96 / 24 = 4, so each measure of the large set should be four times that of the small one.
    EXPECT_NEAR(large->lineHeight(), 4 * small->lineHeight(), 0.01f);
    EXPECT_NEAR(large->glyph(U'W').advance, 4 * small->glyph(U'W').advance, 0.01f);
    // Bitmap boxes are rounded outwards to whole pixels, up to 2 px at the small size.
    EXPECT_NEAR(large->glyph(U'W').size.y, 4 * small->glyph(U'W').size.y, 8.0f);
}

TEST(FontSet, AnUnusablePixelSizeFallsBackToTheDefault) {
    auto fonts = FontSet::load({family("Noto Sans")}, 0);
    ASSERT_TRUE(fonts);
    EXPECT_EQ(fonts->pixelSize(), 48);
}

TEST(FontSet, RenderedBitmapsHaveTheMeasuredBox) {
    auto fonts = testing::latinThenChineseFonts();
    ASSERT_TRUE(fonts);
    for (char32_t c : std::u32string(U"AgjQ,.'Ж中")) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        const GlyphMetrics& measured = fonts->glyph(c);
        const auto bitmap = fonts->render(measured.face, measured.glyphIndex);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->left, measured.bearing.x);
        EXPECT_EQ(bitmap->top, measured.bearing.y);
        EXPECT_EQ(bitmap->width, measured.size.x);
        EXPECT_EQ(bitmap->rows, measured.size.y);
        EXPECT_EQ(bitmap->coverage.size(), size_t(bitmap->width) * size_t(bitmap->rows));
    }
    // The set has faces 0 and 1 only; a face index outside it gives no bitmap.
    EXPECT_FALSE(fonts->render(5, 1));
}

TEST(FontSet, ACodePointNoFaceHasIsReportedOnceAndDrawnAsMissing) {
    auto fonts = FontSet::load({family("Noto Sans")});
    ASSERT_TRUE(fonts);
    LogCapture log;
    const GlyphMetrics& first = fonts->glyph(U'\U0010FFFD');
    const GlyphMetrics& second = fonts->glyph(U'\U0010FFFD');
    // Equal addresses show that the second lookup returns the stored entry, which is also why just
    // one line is logged.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.glyphIndex, 0u);
    EXPECT_GT(first.advance, 0);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.saw("U+10FFFD"));
}

TEST(FontSet, KerningAppliesWithinAFaceThatHasIt) {
    auto fonts = FontSet::load({family("DejaVu Sans"), family("Noto Sans CJK", "ja")});
    ASSERT_TRUE(fonts);
    EXPECT_LT(fonts->kerning(fonts->glyph(U'A'), fonts->glyph(U'V')), 0);
    // The two glyphs come from different faces, and a font's kerning covers only its own glyphs,
    // so the pair gets 0.
    EXPECT_EQ(fonts->kerning(fonts->glyph(U'V'), fonts->glyph(U'中')), 0);
}

}  // namespace
}  // namespace atelier
