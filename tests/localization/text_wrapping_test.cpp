// Wrapping a page of text into a label's box: paragraphs break at spaces into lines no wider than
// the box, their own line breaks stay, and a page too high for the box shrinks until it fits.
#include "localization/text_wrapping.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/asset_library.h"
#include "engine/core/text.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "localization/display_text.h"
#include "support/arabic_rows.h"
#include "support/temp_dir.h"

namespace atelier {
namespace {

// Holds one label anchored at its upper left, like a page, whose text is set by the wrapping and
// not by the fixture. A new call of label() destroys the previous one.
class TextWrappingTest : public ::testing::Test {
protected:
    TextLabel& label(Vec2 box, float size = 0.05f, const char* font = "Fonts/Regular") {
        object = std::make_unique<SceneObject>("Page");
        auto* l = object->addComponent<TextLabel>();
        l->setFont(assets.font(font));
        l->setAnchor(TextAnchor::UpperLeft);
        l->setCharacterSize(size);
        // A width of 0 means no collider at all, which is how the last test gets a label without a
        // box.
        if (box.x > 0) object->addComponent<BoxCollider>()->size = Vec3(box, 0.1f);
        return *l;
    }
    // Undoes wrapping at spaces, where a break replaces the space and the length stays the same.
    // It does not suit Japanese, where breaks are added between characters.
    static std::string withoutBreaks(std::string text) {
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    }

    AssetLibrary assets{testing::sourceDir() / "assets/Resources"};
    std::unique_ptr<SceneObject> object;
};

TEST_F(TextWrappingTest, ALongParagraphBreaksIntoLinesThatFitTheBox) {
    const std::string text = "Your outfit, your coins and your language are saved on your device only.";
    TextLabel& page = label({3, 10});
    wrapIntoBox(page, text);
    EXPECT_GT(split(page.text(), "\n").size(), 1u);
    EXPECT_EQ(withoutBreaks(page.text()), text);
    EXPECT_LE(page.bounds().size().x, 3.0f);
    // The box is 10 high, so breaking lines is enough and the character size must not be touched.
    EXPECT_FLOAT_EQ(page.characterSize(), 0.05f);
}

TEST_F(TextWrappingTest, TheTextsOwnLineBreaksStay) {
    // The box is wide enough for each of these lines, so a break beyond those in the text would be
    // an error, and so would a collapsed empty line.
    TextLabel& page = label({30, 10});
    wrapIntoBox(page, "Photos\nA picture stays on your device.\n\nCamera");
    EXPECT_EQ(page.text(), "Photos\nA picture stays on your device.\n\nCamera");
}

TEST_F(TextWrappingTest, APageTooHighForTheBoxShrinksUntilItFits) {
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "A line of the policy that goes on.\n";
    // Twelve lines in a box 1 high cannot fit at the starting size. Both directions are checked,
    // since the shrunken page must still respect the width.
    TextLabel& page = label({4, 1});
    wrapIntoBox(page, text);
    EXPECT_LT(page.characterSize(), 0.05f);
    EXPECT_LE(page.bounds().size().x, 4.0f);
    EXPECT_LE(page.bounds().size().y, 1.0f);
}

TEST_F(TextWrappingTest, AnArabicPageReadsFromTheFirstLineDown) {
    const std::string logical = "تم حفظ الصورة في المعرض";
    TextLabel& page = label({1.6f, 10}, 0.05f, "Fonts/Fallback");
    // The text is already in display order when it is wrapped, so the wrapping has to put the
    // start of the sentence in the first line.
    wrapIntoBox(page, DisplayText::shape(logical));
    testing::expectRowsInReadingOrder(page.text(), logical);
    EXPECT_LE(page.bounds().size().x, 1.6f);
}

TEST_F(TextWrappingTest, JapaneseBreaksBetweenCharactersButNotBeforeClosingPunctuation) {
    // "My model's outfit. How would you dress her?" without a space, as Japanese is written.
    const std::string text =
        "私のモデルの素敵なコーデを見て！あなたならどうコーディネートする？「ファッション」";
    TextLabel& page = label({1.5f, 10}, 0.05f, "Fonts/Fallback");
    wrapIntoBox(page, text);
    const std::vector<std::string> lines = split(page.text(), "\n");
    // Several breaks are needed, or the rules checked in the loop would hardly be exercised.
    EXPECT_GT(lines.size(), 2u);
    std::string joined;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        joined += line;
        // Closing marks, the long vowel sign and the small tsu belong to the character before
        // them, so a line may not begin with one. The opening bracket is the reverse and may not
        // end a line.
        EXPECT_FALSE(line.starts_with("！") || line.starts_with("？") || line.starts_with("」") ||
                     line.starts_with("ー") || line.starts_with("ッ"));
        EXPECT_FALSE(line.ends_with("「"));
    }
    // Joined without a separator, as no space was there to replace: the wrapping may add breaks
    // but no other character.
    EXPECT_EQ(joined, text);
    EXPECT_LE(page.bounds().size().x, 1.5f);
}

TEST_F(TextWrappingTest, ARichPageNeverBreaksInsideATag) {
    TextLabel& page = label({2.5f, 10});
    page.setRichText(true);
    // The link's address contains a space on purpose. It is a tempting place to break, but a break
    // there would change the link.
    const std::string text =
        "Read <a href=\"https://example.com/our policy\">the whole policy</a> and <b>write</b> to us.";
    wrapIntoBox(page, text);
    EXPECT_GT(split(page.text(), "\n").size(), 1u);
    EXPECT_EQ(withoutBreaks(page.text()), text);
    EXPECT_NE(page.text().find("<a href=\"https://example.com/our policy\">"), std::string::npos);
    ASSERT_EQ(page.layout().links.size(), 1u);
    EXPECT_EQ(page.layout().links[0], "https://example.com/our policy");
    // With rich text on, tags are read as markup, so an opening bracket among the glyphs would
    // mean that a tag was torn and drawn as text.
    for (const PlacedGlyph& glyph : page.layout().glyphs)
        EXPECT_NE(glyph.codepoint, U'<');
}

TEST_F(TextWrappingTest, ALabelWithoutABoxTakesTheTextAsItIs) {
    TextLabel& page = label({0, 0});
    wrapIntoBox(page, "One long line that nothing wraps");
    EXPECT_EQ(page.text(), "One long line that nothing wraps");
}

}  // namespace
}  // namespace atelier
