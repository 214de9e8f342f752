// Face textures, thumbnails, flags and interface art: what each must be for the game to use it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/image/image.h"
#include "support/log_capture.h"
#include "tools/artgen/backgrounds.h"
#include "tools/artgen/face_art.h"
#include "tools/artgen/flags.h"
#include "tools/artgen/interface_art.h"
#include "tools/artgen/lettering.h"
#include "tools/artgen/patterns.h"
#include "tools/artgen/thumbnails.h"

namespace atelier::artgen {
namespace {

// Texture coordinates: (u, v) with v up, as the head's UVs give them.
const std::uint8_t* atUv(const Image& image, float u, float v) {
    return image.at(int(u * float(image.width - 1)), int(v * float(image.height - 1)));
}

// The head's texture: the face in the middle, eyes at v 0.576 either side of u 0.5, the mouth at
// v 0.289 (the head model's layout).
TEST(FaceArt, MakeupSitsOnTheFaceAndLeavesTheSkinClear) {
    const Image look = makeMakeup("MakeupSmoky", {1, 1, 1, 1}, 256);
    ASSERT_EQ(look.channels, 4);
    EXPECT_GT(atUv(look, 0.5f, 0.28f)[3], 100);   // the lips
    EXPECT_GT(atUv(look, 0.585f, 0.61f)[3], 60);  // shadow on the lid above the right eye
    EXPECT_GT(atUv(look, 0.415f, 0.61f)[3], 60);  // and the left
    EXPECT_EQ(atUv(look, 0.5f, 0.45f)[3], 0);     // the nose stays skin
    EXPECT_EQ(atUv(look, 0.05f, 0.5f)[3], 0);     // so does the back of the head
}

TEST(FaceArt, TheIrisSitsInTheMiddleOfTheEyeTextureInTheNamedColour) {
    const Image blue = makeEyes("EyesBlue", {1, 1, 1, 1}, 128);
    const Image brown = makeEyes("EyesBrown", {1, 1, 1, 1}, 128);
    const auto* b = atUv(blue, 0.5f + 0.2f, 0.5f);  // on the iris, off the pupil
    const auto* r = atUv(brown, 0.5f + 0.2f, 0.5f);
    EXPECT_GT(b[2], b[0]);
    EXPECT_GT(r[0], r[2]);
    EXPECT_LT(atUv(blue, 0.5f, 0.5f)[0], 40);     // the pupil
    EXPECT_GT(atUv(blue, 0.05f, 0.05f)[0], 220);  // the white
}

TEST(FaceArt, LooksAreChosenByTheirWords) {
    EXPECT_EQ(makeupLookFor("MakeupSmoky"), "Smoky");
    EXPECT_EQ(makeupLookFor("glam_night"), "Glam");
    EXPECT_EQ(makeupLookFor("Unheard"), makeupLookFor("Unheard"));
}

CatalogueItem item(int slot, const char* name) {
    CatalogueItem i;
    i.layerIndex = slot;
    i.name = name;
    return i;
}

TEST(Thumbnails, TheKindFollowsTheSlotAndTheName) {
    struct Case {
        int slot;
        const char* name;
        ThumbKind kind;
    };
    for (Case c :
         {Case{5, "Knee boots", ThumbKind::Boots}, Case{5, "Black heels", ThumbKind::Heels},
          Case{2, "Mini skirt", ThumbKind::MiniSkirt}, Case{2, "Blue jeans", ThumbKind::Jeans},
          Case{8, "Sunglasses", ThumbKind::Sunglasses}, Case{8, "Hoop earrings", ThumbKind::Earrings},
          Case{8, "Sun hat", ThumbKind::Hat}, Case{3, "Denim dungarees", ThumbKind::Dungarees},
          Case{0, "Bob copper", ThumbKind::Bob}, Case{0, "Pixie", ThumbKind::Bob},
          Case{8, "Knit hat", ThumbKind::Beanie}, Case{1, "Turtleneck", ThumbKind::Sweater},
          Case{2, "Bermudas", ThumbKind::Shorts}, Case{11, "Honey", ThumbKind::Skin}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(thumbKindFor(item(c.slot, c.name)), c.kind);
    }
}

TEST(Thumbnails, TheItemStandsOnAnOpaqueCardInItsOwnColour) {
    CatalogueItem dress = item(3, "Party dress");
    dress.color = {0.9f, 0.2f, 0.3f, 1};
    const Image fabric = makePattern("Plain", 64);
    const Image thumb = makeThumbnail(dress, &fabric, 256);
    ASSERT_EQ(thumb.width, 256);
    EXPECT_EQ(thumb.at(0, 0)[3], 0);         // the corners round off
    EXPECT_EQ(thumb.at(128, 20)[3], 255);    // the card
    const auto* middle = thumb.at(128, 80);  // the skirt, below the middle
    EXPECT_GT(middle[0], middle[1] + 60);
    EXPECT_EQ(encodePng(thumb), encodePng(makeThumbnail(dress, &fabric, 256)));
}

TEST(Flags, CodesAreReadFromTheirInterfaceNames) {
    EXPECT_EQ(flagCodeIn("Flag_en"), "_en");
    EXPECT_EQ(flagCodeIn("Flags/_srb"), "_srb");
    EXPECT_EQ(flagCodeIn("ButtonRound"), std::nullopt);
    const Image japan = makeFlag("_jp", 192, 128);
    const auto* centre = japan.at(96, 64);
    EXPECT_GT(centre[0], 150);
    EXPECT_LT(centre[1], 60);
}

TEST(InterfaceArt, EveryStandardPictureHasTransparentMarginsAndAVisibleShape) {
    for (const std::string& name : standardInterfaceNames()) {
        SCOPED_TRACE(name);
        const Image art = makeInterfaceArt(name);
        ASSERT_EQ(art.channels, 4);
        ASSERT_GE(art.width, 64);
        if (name != "Flash") {
            EXPECT_LT(art.at(0, 0)[3], 8);
        }
        int opaque = 0;
        for (size_t i = 3; i < art.pixels.size(); i += 4)
            opaque += art.pixels[i] > 128;
        EXPECT_GT(opaque, art.width * art.height / 20);
    }
}

TEST(Lettering, AWordInAnInstalledFontIsAPathOfItsHeight) {
    float width = 0;
    const auto word = lettering("Atelier", "Noto Serif Display", 15, &width);
    ASSERT_TRUE(word);
    EXPECT_GT(width, 40.f);  // seven letters, each wider than a third of the height
    float top = 0;
    for (const auto& contour : word->contours()) {
        for (Pt p : contour)
            top = std::min(top, p.y);
    }
    EXPECT_NEAR(top, -15.f, 2.5f);  // the "A" and the "l" reach about the capital height
}

TEST(Lettering, AMissingFamilyGivesNoneAndSaysSo) {
    testing::LogCapture log;
    EXPECT_FALSE(lettering("Atelier", "No Such Family Anywhere", 15));
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find("No Such Family Anywhere"), std::string::npos);
}

TEST(Backgrounds, AtLeastThreeScenesThatDiffer) {
    ASSERT_GE(backgroundNames().size(), 3u);
    const Image a = makeBackground(backgroundNames()[0], 160, 90);
    const Image b = makeBackground(backgroundNames()[1], 160, 90);
    EXPECT_EQ(a.channels, 3);
    EXPECT_NE(a.pixels, b.pixels);
    EXPECT_EQ(makeBackground("Pozadina2", 160, 90).pixels, makeBackground("Pozadina2", 160, 90).pixels);
}

}  // namespace
}  // namespace atelier::artgen
