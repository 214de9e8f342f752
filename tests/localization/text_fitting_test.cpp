// Fitting a label's text into its collider: growing, shrinking, breaking rows, and the search and
// replace of line breaks that the row breaking relies on.
#include "localization/text_mesh_extensions.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_library.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "localization/display_text.h"
#include "support/arabic_rows.h"
#include "support/temp_dir.h"

namespace atelier {
namespace {

// Builds a single label with a box collider for each case and lets the fitters change its
// character size and line breaks. No game or scene is started; the font comes straight from the
// shipped resources.
class TextFittingTest : public ::testing::Test {
protected:
    // Each call replaces the object, so a reference from an earlier call is dead afterwards. The
    // default character size is tiny, which makes the fitter grow the text unless a test passes a
    // bigger start.
    TextLabel& label(const std::string& text, Vec2 box, float size = 0.01f,
                     const char* font = "Fonts/Regular") {
        object = std::make_unique<SceneObject>("Label");
        auto* l = object->addComponent<TextLabel>();
        l->setFont(assets.font(font));
        l->setAnchor(TextAnchor::MiddleCenter);
        l->setCharacterSize(size);
        l->setText(text);
        auto* collider = object->addComponent<BoxCollider>();
        collider->size = Vec3(box, 0.1f);
        return *l;
    }
    static Vec2 drawn(const TextLabel& l) { return {l.bounds().size().x, l.bounds().size().y}; }
    // Both directions have to fit, with a small allowance for rounding in the computed bounds.
    static bool fits(const TextLabel& l, Vec2 box) {
        return drawn(l).x <= box.x + 1e-5f && drawn(l).y <= box.y + 1e-5f;
    }

    AssetLibrary assets{testing::sourceDir() / "assets/Resources"};
    std::unique_ptr<SceneObject> object;
};

TEST_F(TextFittingTest, ASmallTextGrowsToFillItsBox) {
    const Vec2 box{4, 1};
    TextLabel& l = label("Play", box);
    TextMeshExtensions::AdjustFontSize(l, true, true);
    EXPECT_GT(l.characterSize(), 0.01f);
    EXPECT_TRUE(fits(l, box));
    // Growth must come within about a tenth of one edge: in this box a width of at least 3.64 or a
    // height of at least 0.91. One direction is enough, as the proportions of the text decide
    // which edge it meets first.
    EXPECT_TRUE(drawn(l).x * 1.1f >= box.x || drawn(l).y * 1.1f >= box.y);
    EXPECT_EQ(l.text(), "Play");
}

TEST_F(TextFittingTest, ASingleWordTooWideShrinksUntilItFits) {
    const Vec2 box{1, 1};
    TextLabel& l = label("Congratulations", box, 0.2f);
    TextMeshExtensions::AdjustFontSize(l, true, true);
    EXPECT_TRUE(fits(l, box));
    EXPECT_EQ(l.text(), "Congratulations");
}

TEST_F(TextFittingTest, WithoutRowsOnlyATextBothTooWideAndTooHighShrinks) {
    const Vec2 box{1, 3};
    TextLabel& wide = label("Congratulations", box, 0.2f);
    const float before = wide.characterSize();
    // These two checks establish the case, too wide but not too high, so the unchanged size below
    // really shows that width alone does not shrink the text.
    ASSERT_GT(drawn(wide).x, box.x);
    ASSERT_LT(drawn(wide).y, box.y);
    TextMeshExtensions::AdjustFontSize(wide, false, true);
    EXPECT_EQ(wide.characterSize(), before);

    TextLabel& big = label("Congratulations", {1, 0.2f}, 0.5f);
    TextMeshExtensions::AdjustFontSize(big, false, true);
    // Either direction is enough here: without rows the shrinking goes on just while the text
    // exceeds the box both ways, so it may end still too wide.
    EXPECT_TRUE(drawn(big).x <= 1 || drawn(big).y <= 0.2f);
}

TEST_F(TextFittingTest, WordsThatDoNotFitSideBySideBreakIntoRows) {
    const Vec2 box{2.5f, 2};
    TextLabel& l = label("Daily reward collected", box);
    TextMeshExtensions::AdjustFontSize(l, true, true);
    EXPECT_NE(l.text().find('\n'), std::string::npos);
    EXPECT_TRUE(fits(l, box));
}

TEST_F(TextFittingTest, CharactersJoinWithoutASeparatorWhenTheLanguageHasNoSpaces) {
    const Vec2 box{1.2f, 1};
    TextLabel& l = label("每日奖励已领取", box);
    // The last argument says that the language puts spaces between words. With false the text is
    // split into characters and rows are joined without a separator.
    TextMeshExtensions::AdjustFontSize(l, true, false);
    EXPECT_TRUE(fits(l, box));
    std::string joined = l.text();
    // Removing the breaks must give back the exact text, which catches an added space as well as a
    // lost or split character.
    std::erase(joined, '\n');
    EXPECT_EQ(joined, "每日奖励已领取");
}

TEST_F(TextFittingTest, ALabelWithoutACollidingBoxIsLeftAlone) {
    // A box of height 0 gives nothing to fit into, so the size must stay as it was, just as for
    // the label without a collider below.
    TextLabel& flat = label("Play", {2, 0});
    TextMeshExtensions::AdjustFontSize(flat, true, true);
    EXPECT_EQ(flat.characterSize(), 0.01f);

    object = std::make_unique<SceneObject>("Bare");
    auto* bare = object->addComponent<TextLabel>();
    bare->setFont(assets.font("Fonts/Regular"));
    bare->setCharacterSize(0.01f);
    bare->setText("Play");
    TextMeshExtensions::AdjustFontSize(*bare, true, true);
    EXPECT_EQ(bare->characterSize(), 0.01f);
}

TEST_F(TextFittingTest, AnEmptyTextEnds) {
    TextLabel& l = label("", {2, 1});
    // An empty text never grows towards the edges of its box, so this also checks that both
    // fitters come to an end.
    TextMeshExtensions::AdjustFontSize(l, true, true);
    TextMeshExtensions::AdjustFontSize2(l, true, true);
    EXPECT_EQ(l.text(), "");
}

TEST_F(TextFittingTest, TheGreedyFitterAlsoFitsRows) {
    const Vec2 box{2.5f, 2};
    TextLabel& l = label("Daily reward collected", box);
    TextMeshExtensions::AdjustFontSize2(l, true, true);
    EXPECT_TRUE(fits(l, box));
}

TEST_F(TextFittingTest, ArabicRowsReadFromTheFirstRowDown) {
    // "Image saved to gallery", shaped for display as the language texts are.
    const std::string logical = "تم حفظ الصورة في المعرض";
    // Both fitters share one signature and go through the same checks, each on a freshly built
    // label, so the second does not start from the rows of the first.
    for (auto fitter : {&TextMeshExtensions::AdjustFontSize, &TextMeshExtensions::AdjustFontSize2}) {
        SCOPED_TRACE(fitter == &TextMeshExtensions::AdjustFontSize ? "one word at a time" : "greedy");
        // Narrow and high, and a start too big for one row: rows are the way to fit.
        const Vec2 box{1, 4};
        TextLabel& l = label(DisplayText::shape(logical), box, 0.3f, "Fonts/Fallback");
        fitter(l, true, true);
        EXPECT_TRUE(fits(l, box));
        testing::expectRowsInReadingOrder(l.text(), logical);
        // The rows still lead back to the text they were broken from.
        std::string rows = DisplayText::logical(l.text());
        // Each row break took the place of a space, so putting the spaces back must restore the
        // sentence as it was before shaping.
        std::replace(rows.begin(), rows.end(), '\n', ' ');
        EXPECT_EQ(rows, logical);
    }
}

TEST(LineBreakSearchTest, TheFirstPositionIsNeverAMatch) {
    // The breaks stand at 0 and 3. The one at 0 is not counted, so the first occurrence is at 3,
    // and asking for a second or for number 0 gives -1.
    EXPECT_EQ(TextMeshExtensions::IndexOfOccurence("\nab\n", "\n", 1), 3);
    EXPECT_EQ(TextMeshExtensions::IndexOfOccurence("\nab\n", "\n", 0), -1);
    EXPECT_EQ(TextMeshExtensions::IndexOfOccurence("\nab\n", "\n", 2), -1);
}

TEST(LineBreakSearchTest, ReplacesTheNthBreak) {
    // The breaks stand at 1 and 3, and counting starts at 1, so number 2 replaces the one before
    // c. Number 0 matches nothing and returns the text unchanged.
    EXPECT_EQ(TextMeshExtensions::ReplaceNextOccurence("a\nb\nc", "\n", " ", 2), "a\nb c");
    EXPECT_EQ(TextMeshExtensions::ReplaceNextOccurence("a\nb\nc", "\n", " ", 0), "a\nb\nc");
}

}  // namespace
}  // namespace atelier
