/*
 * Checks how catalogue XML becomes categories and items, and how an item decides which kinds of
 * art it needs. The first two tests share one fixture file with an item that has to be skipped;
 * the others pass short inline XML or bare file names.
 */
#include "tools/artgen/catalogue.h"

#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "support/temp_dir.h"

namespace atelier::artgen {
namespace {

// Also checks that exactly one item was skipped. A refused parse gives an empty catalogue, so the
// callers' size assertion stops them before they index into it.
Catalogue fixture() {
    const auto text = files::readText(testing::sourceDir() / "tests/tools/artgen/fixtures/catalogue.xml");
    EXPECT_TRUE(text);
    std::string error;
    std::vector<std::string> skipped;
    auto catalogue = parseCatalogue(*text, &error, &skipped);
    EXPECT_TRUE(catalogue) << error;
    EXPECT_EQ(skipped, std::vector<std::string>{"Tops/Broken"});
    return catalogue ? *catalogue : Catalogue{};
}

TEST(Catalogue, ReadsTheNamesAndColoursOfEachItem) {
    const auto items = fixture().items;
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0].category, "Tops");
    EXPECT_EQ(items[0].texture, "Stripes");
    EXPECT_EQ(items[0].thumbnail, "top02_stripes.png");
    EXPECT_EQ(items[0].scaleTiling, 4);
    EXPECT_FLOAT_EQ(items[0].color.b, 0.38f);
    EXPECT_FLOAT_EQ(items[0].colorDecal.r, 0.96f);
    EXPECT_EQ(items[5].layerIndex, 10);
}

TEST(Catalogue, TextureKindsFollowTheSlot) {
    const auto items = fixture().items;
    // Asserted rather than expected, because the lines below index up to items[6].
    ASSERT_EQ(items.size(), 7u);
    EXPECT_TRUE(usesFabricTexture(items[0]));
    EXPECT_FALSE(usesFaceTexture(items[0]));
    EXPECT_TRUE(usesFaceTexture(items[4]));   // make-up
    EXPECT_TRUE(usesFaceTexture(items[5]));   // eyes
    EXPECT_FALSE(usesFaceTexture(items[6]));  // skin tone: colour only
    EXPECT_FALSE(usesFabricTexture(items[6]));
}

// Category buttons are numbered by position, so a category without items still counts.
TEST(Catalogue, EveryCategoryIsListedEvenWithoutItems) {
    // Only category elements count, in document order: <other/> adds no entry, and B's item
    // without attributes is left out while B itself stays.
    const auto catalogue = parseCatalogue(
        "<c><category name='A'/><category name='B'><item/></category><other/><category name='C'/></c>",
        nullptr);
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->categories, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(catalogue->items.empty());
}

// Both elements are left open, so the parse must give no value and fill in error.
TEST(Catalogue, MalformedXmlIsRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(parseCatalogue("<catalogue><category name='x'>", &error));
    EXPECT_FALSE(error.empty());
}

TEST(Catalogue, ThumbnailMaterialDropsTheFileExtension) {
    EXPECT_EQ(thumbnailMaterialName("top3_a.png"), "top3_a");
    EXPECT_EQ(thumbnailMaterialName("bag01_camel.png"), "bag01_camel");
    // Nothing stands before the extension, so the result is no name at all, not an empty one.
    EXPECT_EQ(thumbnailMaterialName(".png"), std::nullopt);
}

}  // namespace
}  // namespace atelier::artgen
