// The key light casts a soft shadow: a lit box in front of a lit wall darkens the wall away from
// the light (to the lower right, as the key light comes from the upper left front), and nowhere
// else; the shadow's edge fades over a few pixels instead of stepping.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/texture.h"
#include "window_fixture.h"

namespace atelier::testing {
namespace {

// 24 pixels a unit around the window's centre (160, 120); the box is 1 unit, 1.5 units in front.
constexpr const char* kScene = R"(
<scene name="Shadow">
  <assets>
    <material path="Test/White" shader="Atelier/Lit"><color property="_Color" value="0.8 0.8 0.8 1"/></material>
  </assets>
  <object name="Main Camera" position="0 0 -10">
    <Camera projection="orthographic" orthographicSize="5" depth="0" clearFlags="color" background="0.2 0.2 0.2 1"/>
  </object>
  <object name="Wall" position="0 0 0" scale="12 9 1"><MeshRenderer mesh="Builtin/Quad" material="Test/White"/></object>
  <object name="Box" position="0 0 -1.5"><MeshRenderer mesh="Builtin/Cube" material="Test/White"/></object>
</scene>
)";

int light(const Image& picture, int x, int y) {
    const Rgb p = pixelAt(picture, x, y);
    return (p.r + p.g + p.b) / 3;
}

TEST(Shadow, ABoxInFrontOfAWallShadowsItAwayFromTheKeyLight) {
    WindowScene window;
    ASSERT_TRUE(window.ready()) << window.error();
    ASSERT_TRUE(window.loadText(kScene));
    const Image picture = window.frame();
    const int open = light(picture, 40, 200);  // the wall's upper left, far from the box
    // The key light comes from (-0.5, 0.6, -0.75): the box's shadow falls 1.5 units behind it, about
    // 24 pixels right of and 29 below its centre.
    const int shaded = light(picture, 160 + 30, 120 - 36);
    const int beside = light(picture, 160 - 40, 120 + 40);
    EXPECT_LT(shaded, open - 40);
    EXPECT_NEAR(beside, open, 4);
    // Soft: across the shadow's edge the wall steps through several shades.
    int shades = 0, last = -1;
    for (int x = 160 + 30; x < 160 + 80; ++x) {
        const int v = light(picture, x, 120 - 36);
        if (v != last) ++shades;
        last = v;
    }
    EXPECT_GE(shades, 4);
}

// Skin lets light through under the surface into the shadows of its own small features: the same
// box's shadow on a skin wall is lighter than on a plain one, and warmer (red lifted most).
constexpr const char* kSkinScene = R"(
<scene name="Shadow on skin">
  <assets>
    <material path="Test/Skin" shader="Atelier/Lit">
      <color property="_Color" value="0.8 0.8 0.8 1"/><number property="_Subsurface" value="0.7"/>
    </material>
  </assets>
  <object name="Main Camera" position="0 0 -10">
    <Camera projection="orthographic" orthographicSize="5" depth="0" clearFlags="color" background="0.2 0.2 0.2 1"/>
  </object>
  <object name="Wall" position="0 0 0" scale="12 9 1"><MeshRenderer mesh="Builtin/Quad" material="Test/Skin"/></object>
  <object name="Box" position="0 0 -1.5"><MeshRenderer mesh="Builtin/Cube" material="Test/Skin"/></object>
</scene>
)";

TEST(Shadow, OnSkinItIsLighterAndWarmer) {
    Rgb open[2], shaded[2];
    for (int skin = 0; skin < 2; ++skin) {
        WindowScene window;
        ASSERT_TRUE(window.ready()) << window.error();
        ASSERT_TRUE(window.loadText(skin ? kSkinScene : kScene));
        const Image picture = window.frame();
        open[skin] = pixelAt(picture, 40, 200);
        shaded[skin] = pixelAt(picture, 160 + 30, 120 - 36);
    }
    const auto depth = [](Rgb lit, Rgb dark) { return (lit.g - dark.g) / double(lit.g); };
    EXPECT_LT(depth(open[1], shaded[1]), depth(open[0], shaded[0]) * 0.85) << "lighter on skin";
    EXPECT_GT(shaded[1].r - shaded[1].b, (shaded[0].r - shaded[0].b) + 8) << "warmer on skin";
    EXPECT_LT(shaded[1].g, open[1].g - 20) << "still a shadow";
}

// A hair card casts only where its strands are: the card's left or right half is bare picture.
constexpr const char* kCardScene = R"(
<scene name="Card shadow">
  <assets>
    <material path="Test/White" shader="Atelier/Lit"><color property="_Color" value="0.8 0.8 0.8 1"/></material>
    <material path="Test/Card" shader="Atelier/Hair">
      <color property="_Color" value="0.5 0.4 0.3 1"/><texture property="_StrandTex" path="Test/HalfStrands"/>
    </material>
  </assets>
  <object name="Main Camera" position="0 0 -10">
    <Camera projection="orthographic" orthographicSize="5" depth="0" clearFlags="color" background="0.2 0.2 0.2 1"/>
  </object>
  <object name="Wall" position="0 0 0" scale="12 9 1"><MeshRenderer mesh="Builtin/Quad" material="Test/White"/></object>
  <object name="Card" position="0 0 -1.5" scale="3 3 1"><MeshRenderer mesh="Builtin/Quad" material="Test/Card"/></object>
</scene>
)";

TEST(Shadow, AHairCardCastsOnlyWhereItsStrandsAre) {
    WindowScene window;
    ASSERT_TRUE(window.ready()) << window.error();
    Image strands = Image::filled(16, 16, 4, 255, 255, 255, 255);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            strands.pixels[size_t(y * 16 + x) * 4 + 3] = 0;
    auto texture = std::make_shared<Texture>("half strands", strands);
    texture->mipmaps = false;
    texture->filter = TextureFilter::Point;
    window.assets().add("Test/HalfStrands", texture);
    ASSERT_TRUE(window.loadText(kCardScene));
    const Image picture = window.frame();
    const int open = light(picture, 40, 200);
    // The card covers 124-196 x 84-156; its shadow falls about 24 px right and 29 px down, so the
    // wall just under the card holds the shadow of its left half (x 160) and of its right (x 205).
    const int underLeft = light(picture, 160, 70);
    const int underRight = light(picture, 205, 70);
    const bool leftShaded = underLeft < open - 40;
    const bool rightShaded = underRight < open - 40;
    EXPECT_NE(leftShaded, rightShaded)
        << "left " << underLeft << ", right " << underRight << ", open " << open;
    EXPECT_NEAR(leftShaded ? underRight : underLeft, open, 6) << "the bare half casts nothing";
}

}  // namespace
}  // namespace atelier::testing
