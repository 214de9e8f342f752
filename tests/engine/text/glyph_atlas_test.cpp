/*
 * Checks the packing of rendered glyphs into square single-channel pages and the slots that
 * describe where each one went. A slot ties a UV rectangle on a page to a quad in font pixels
 * relative to the pen, and the last checks tie those quads to what the text layout produces. The
 * version number tells a user of the pages when their pixels have changed. Slots are handed out as
 * pointers that the tests keep while more glyphs are added.
 */
#include "engine/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include "engine/text/text_layout.h"
#include "text_test_support.h"

namespace atelier {
namespace {

using testing::family;
using testing::LogCapture;

struct PixelRect {
    int x0, y0, x1, y1;  // x1 and y1 excluded
};

// Turns a slot's UVs back into whole pixels. Adding 0.5 before the cast rounds to the nearest,
// since a cast alone would cut 36.9999 down to 36 instead of 37.
PixelRect pixelsOf(const GlyphSlot& slot) {
    const float size = GlyphAtlas::kPageSize;
    return {int(slot.uvMin.x * size + 0.5f), int(slot.uvMin.y * size + 0.5f), int(slot.uvMax.x * size + 0.5f),
            int(slot.uvMax.y * size + 0.5f)};
}

int coverageOfRows(const Image& page, const PixelRect& r, int fromY, int toY) {
    int sum = 0;
    for (int y = fromY; y < toY; ++y) {
        for (int x = r.x0; x < r.x1; ++x)
            sum += *page.at(x, y);
    }
    return sum;
}

class GlyphAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        fonts_ = testing::latinThenChineseFonts();
        ASSERT_TRUE(fonts_);
    }
    // The atlas is asked by face and glyph index, not by code point, so the font set has to
    // resolve the character first.
    const GlyphSlot* slotOf(char32_t c) {
        const GlyphMetrics& g = fonts_->glyph(c);
        return atlas_.glyph(*fonts_, g.face, g.glyphIndex);
    }

    std::shared_ptr<FontSet> fonts_;
    GlyphAtlas atlas_;
};

TEST_F(GlyphAtlasTest, TheSameGlyphTwiceIsOneSlotAndANewGlyphBumpsTheVersion) {
    EXPECT_EQ(atlas_.pageCount(), 0);
    const GlyphSlot* first = slotOf(U'A');
    ASSERT_NE(first, nullptr);
    const std::uint64_t afterFirst = atlas_.version();
    EXPECT_GT(afterFirst, 0u);
    EXPECT_EQ(slotOf(U'A'), first);
    EXPECT_EQ(atlas_.version(), afterFirst);

    const GlyphSlot* second = slotOf(U'中');
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_GT(atlas_.version(), afterFirst);
    EXPECT_EQ(atlas_.pageCount(), 1);
    EXPECT_EQ(atlas_.page(0).channels, 1);
    EXPECT_EQ(atlas_.page(0).width, GlyphAtlas::kPageSize);
}

TEST_F(GlyphAtlasTest, ABlankGlyphHasAnEmptyQuadAndChangesNoPixels) {
    const GlyphSlot* space = slotOf(U' ');
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->quadMin, space->quadMax);
    // With no pixels to store, even the first glyph asked for leaves the version at 0.
    EXPECT_EQ(atlas_.version(), 0u);
}

TEST_F(GlyphAtlasTest, CoverageSitsUprightInsideABlankBorder) {
    const GlyphSlot* slot = slotOf(U'T');
    ASSERT_NE(slot, nullptr);
    const Image& page = atlas_.page(slot->page);
    const PixelRect r = pixelsOf(*slot);
    // More than 8 rows make the quarter below at least 2 rows (9 / 4 = 2), so neither band
    // compared is empty.
    ASSERT_GT(r.y1 - r.y0, 8);

    // Rows run bottom up: the bar of the "T" is at the top of its slot.
    const int quarter = (r.y1 - r.y0) / 4;
    EXPECT_GT(coverageOfRows(page, r, r.y1 - quarter, r.y1),
              2 * coverageOfRows(page, r, r.y0, r.y0 + quarter));

    // One pixel wider than the slot on each side. The upper bounds are excluded, so the outermost
    // column and row are x1 - 1 and y1 - 1. Corners are added twice, which does not matter for a
    // sum expected to be 0.
    const PixelRect border{r.x0 - 1, r.y0 - 1, r.x1 + 1, r.y1 + 1};
    int borderCoverage = 0;
    for (int x = border.x0; x < border.x1; ++x)
        borderCoverage += *page.at(x, border.y0) + *page.at(x, border.y1 - 1);
    for (int y = border.y0; y < border.y1; ++y)
        borderCoverage += *page.at(border.x0, y) + *page.at(border.x1 - 1, y);
    EXPECT_EQ(borderCoverage, 0);
}

TEST_F(GlyphAtlasTest, SlotQuadsAgreeWithTheLaidOutQuads) {
    TextStyle style;
    style.characterSize = 0.5f;
    // One font pixel is 0.1 units at character size 1, so 0.5 gives 0.05.
    const float unit = 0.05f;
    const TextLayout layout = layoutText(*fonts_, "Hag 中j", style);
    // Six characters but five glyphs, as the space places none.
    ASSERT_EQ(layout.glyphs.size(), 5u);
    float baseline = 0;
    for (size_t i = 0; i < layout.glyphs.size(); ++i) {
        SCOPED_TRACE(i);
        const PlacedGlyph& placed = layout.glyphs[i];
        const GlyphSlot* slot = atlas_.glyph(*fonts_, placed.face, placed.glyphIndex);
        ASSERT_NE(slot, nullptr);
        EXPECT_NEAR(placed.max.x - placed.min.x, (slot->quadMax.x - slot->quadMin.x) * unit, 1e-4f);
        EXPECT_NEAR(placed.max.y - placed.min.y, (slot->quadMax.y - slot->quadMin.y) * unit, 1e-4f);
        // Taking the slot's offset from the pen away leaves every glyph of a line on one baseline.
        const float pen = placed.min.y - slot->quadMin.y * unit;
        if (i == 0) baseline = pen;
        EXPECT_NEAR(pen, baseline, 1e-4f);
    }
}

TEST(GlyphAtlasPages, AFullPageOpensAnotherAndAnOversizedGlyphIsRefused) {
    auto big = FontSet::load({family("Noto Sans")}, 300);
    ASSERT_TRUE(big);
    GlyphAtlas atlas;
    const GlyphSlot* firstOnNewPage = nullptr;
    const GlyphSlot* firstOfAll = nullptr;
    // At 300 px these letters overflow one page; the loop stops at the first slot that lands on
    // the second.
    for (char32_t c : std::u32string(U"ABCDEFGHKMNOQRSUVWXYZabdghkmnopqw")) {
        const GlyphMetrics& g = big->glyph(c);
        const GlyphSlot* slot = atlas.glyph(*big, g.face, g.glyphIndex);
        ASSERT_NE(slot, nullptr);
        if (!firstOfAll) firstOfAll = slot;
        if (atlas.pageCount() == 2) {
            firstOnNewPage = slot;
            break;
        }
    }
    ASSERT_NE(firstOnNewPage, nullptr);
    EXPECT_EQ(firstOnNewPage->page, 1);
    // Reads the very first slot after a page was added, so its pointer must have stayed valid.
    EXPECT_EQ(firstOfAll->page, 0);
    // An index past the last page gives an empty image.
    EXPECT_TRUE(atlas.page(7).empty());

    auto huge = FontSet::load({family("Noto Sans")}, 1400);
    ASSERT_TRUE(huge);
    LogCapture log;
    const GlyphMetrics& w = huge->glyph(U'W');
    EXPECT_EQ(atlas.glyph(*huge, w.face, w.glyphIndex), nullptr);
    EXPECT_TRUE(log.saw("larger than a 1024 px page"));
}

}  // namespace
}  // namespace atelier
