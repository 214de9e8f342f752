// The library's cache: one object per kind and path until releaseUnused drops what nobody holds.
#include <gtest/gtest.h>

#include "engine/assets/text_asset.h"
#include "engine/scene/material.h"
#include "engine/scene/texture.h"
#include "library_fixture.h"

namespace atelier {
namespace {

using AssetCaching = testing::LibraryTest;

// The second file is 4 wide, so a width still at 2 and an equal pointer show that the file wasn't
// read again.
TEST_F(AssetCaching, AskingAgainGivesTheSameObjectEvenAfterTheFileChanged) {
    writePng("GenTextures/Majica01.png", 2);
    auto first = library.texture("GenTextures/Majica01");
    writePng("GenTextures/Majica01.png", 4);
    EXPECT_EQ(library.texture("GenTextures/Majica01"), first);
    EXPECT_EQ(first->width(), 2);
}

// One path with two files: a cache keyed by path alone would count 1 or hand back the wrong kind.
TEST_F(AssetCaching, KindsAreCachedApart) {
    writePng("Shared/Name.png", 2);
    write("Shared/Name.txt", "text");
    EXPECT_TRUE(library.texture("Shared/Name"));
    EXPECT_TRUE(library.text("Shared/Name"));
    EXPECT_EQ(library.cachedCount(), 2u);
}

// If the first miss were cached, the file written afterwards would stay invisible.
TEST_F(AssetCaching, AMissIsNotRememberedSoALaterFileIsFound) {
    EXPECT_FALSE(library.texture("Snapshots/Later"));
    writePng("Snapshots/Later.png", 3);
    auto found = library.texture("Snapshots/Later");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->width(), 3);
}

// The added texture wins over one already loaded from a file. fromFile is kept alive so the two
// pointers can't be equal through reused memory.
TEST_F(AssetCaching, AddedAssetsAreFoundUnderTheirPathAndReplaceWhatWasThere) {
    writePng("Runtime/Frame.png", 2);
    auto fromFile = library.texture("Runtime/Frame");
    auto made = std::make_shared<Texture>("Frame", Image::filled(8, 8, 4, 0, 0, 0));
    library.add("Runtime/Frame", made);
    EXPECT_EQ(library.texture("Runtime/Frame"), made);
    EXPECT_NE(library.texture("Runtime/Frame"), fromFile);
}

TEST_F(AssetCaching, ReleaseUnusedDropsWhatOnlyTheLibraryHolds) {
    writePng("GenTextures/Held.png", 2);
    writePng("GenTextures/Dropped.png", 3);
    write("XML/Dropped.xml", "<a/>");
    auto held = library.texture("GenTextures/Held");
    // A weak pointer watches the texture without holding it; the cache is its sole owner once this
    // statement ends.
    std::weak_ptr<Texture> dropped = library.texture("GenTextures/Dropped");
    library.text("XML/Dropped");

    // Two are dropped: the texture and the text whose result was never kept. The held texture
    // stays, and a second call finds nothing more to drop.
    EXPECT_EQ(library.releaseUnused(), 2);
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(library.cachedCount(), 1u);
    EXPECT_EQ(library.texture("GenTextures/Held"), held);
    EXPECT_EQ(library.releaseUnused(), 0);
}

TEST_F(AssetCaching, ReleasingAMaterialAlsoReleasesTheTexturesOnlyItHeld) {
    writePng("GenTextures/Cloth.png", 2);
    write(
        "Materials/Cloth.mat.xml",
        R"(<material shader="Atelier/Lit"><texture property="_MainTex" path="GenTextures/Cloth"/></material>)");
    std::weak_ptr<Texture> texture;
    {
        // The inner scope ends this hold on the material, leaving the cache as its owner.
        auto material = library.material("Materials/Cloth");
        ASSERT_TRUE(material);
        texture = material->mainTexture();
        // An empty weak pointer also counts as expired, so this check is what gives the later one
        // its meaning.
        ASSERT_FALSE(texture.expired());
    }
    // The texture becomes unused only when the material goes, yet one call has to count both. A
    // single pass that met the texture first would give 1.
    EXPECT_EQ(library.releaseUnused(), 2);
    EXPECT_TRUE(texture.expired());
    EXPECT_EQ(library.cachedCount(), 0u);
}

}  // namespace
}  // namespace atelier
