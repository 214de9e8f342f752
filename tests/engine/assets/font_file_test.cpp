// Font files: the game's own interface font, faces from files beside the font or in the library,
// and a font whose faces all fail.
#include <gtest/gtest.h>

#include "engine/scene/font_asset.h"
#include "engine/scene/material.h"
#include "engine/text/font_set.h"
#include "library_fixture.h"

namespace atelier {
namespace {

using FontFiles = testing::LibraryTest;

// The copies below throw if this file isn't on the machine, so these tests need DejaVu Sans
// installed at this path.
const std::filesystem::path dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST_F(FontFiles, TheInterfaceFontLoadsItsChain) {
    // A second library on the repository's own assets, because the fixture's folder starts empty.
    AssetLibrary game(testing::sourceDir() / "assets/Resources");
    auto font = game.font("Fonts/Regular");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name, "Regular");
    ASSERT_TRUE(font->faces);
    EXPECT_GE(font->faces->faceCount(), 1);
    ASSERT_TRUE(font->material);
    EXPECT_EQ(font->material->shader(), "Atelier/Text");
    // Fonts are cached like other assets, so asking twice shares one object.
    EXPECT_EQ(game.font("Fonts/Regular"), font);
}

// Four faces are listed and two load, in file order. Beside.ttf is found in the font's own folder
// and Shared/Library.ttf from the library's root. The missing file and the negative index each
// cost their own face, not the font.
TEST_F(FontFiles, FaceFilesAreFoundBesideTheFontThenInTheLibrary) {
    copy(dejaVu, "Fonts/Beside.ttf");
    copy(dejaVu, "Shared/Library.ttf");
    write("Fonts/Files.font.xml", R"(<font pixelSize="20">
  <face file="Beside.ttf"/>
  <face file="Shared/Library.ttf"/>
  <face file="Nowhere.ttf"/>
  <face index="-1" file="Beside.ttf"/>
</font>)");
    auto font = library.font("Fonts/Files");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name, "Files");
    EXPECT_EQ(font->faces->pixelSize(), 20);
    ASSERT_EQ(font->faces->faceCount(), 2);
    EXPECT_EQ(font->faces->face(0).file, dir / "Fonts/Beside.ttf");
    EXPECT_EQ(font->faces->face(1).file, dir / "Shared/Library.ttf");
    EXPECT_TRUE(warned("bad face index '-1'"));
}

// With no face left there is nothing to draw with, so the result is null instead of a font with an
// empty chain. Both the single face's fault and the overall failure are logged.
TEST_F(FontFiles, AFontWithoutAnyLoadableFaceGivesNone) {
    write("Fonts/Empty.font.xml", R"(<font><face file="Missing.ttf"/><face/></font>)");
    EXPECT_FALSE(library.font("Fonts/Empty"));
    EXPECT_TRUE(warned("a face needs a family or a file"));
    EXPECT_TRUE(warned("none of the font's faces could be loaded"));
}

}  // namespace
}  // namespace atelier
