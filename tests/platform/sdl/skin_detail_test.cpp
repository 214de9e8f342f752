// The skin's fine relief (_DetailNormalMap): a lit quad without tangents, seen through a
// perspective camera under the key light from the upper left, with a map of stripes that lean
// alternately left and right. Close up the stripes show as light and shade; where a texel of the
// map is much smaller than a pixel the surface draws as it does without the map, and so it does at
// the low quality step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/material.h"
#include "engine/scene/mesh.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/texture.h"
#include "window_fixture.h"

namespace atelier::testing {
namespace {

std::shared_ptr<Texture> leaningStripes() {
    Image image = Image::filled(16, 16, 3, 128, 128, 255);
    const float lean = 0.8f, z = std::sqrt(1 - lean * lean);
    const auto byte = [](float c) { return std::uint8_t(std::lround((c * 0.5f + 0.5f) * 255)); };
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = image.at(x, y);
            p[0] = byte((x / 2) % 2 ? lean : -lean);
            p[2] = byte(z);
        }
    return std::make_shared<Texture>("stripes", std::move(image));
}

std::shared_ptr<Material> skin(float tiling) {
    auto material = std::make_shared<Material>("Atelier/Lit");
    material->setMainColor(Color{0.7f, 0.55f, 0.5f, 1});
    material->setNumber("_Roughness", 0.6f);
    material->setNumber("_Subsurface", 0.7f);
    if (tiling > 0) {
        material->setTexture("_DetailNormalMap", leaningStripes());
        material->setTextureScale("_DetailNormalMap", {tiling, tiling});
    }
    return material;
}

constexpr const char* kSkinQuad = R"(
<scene name="Skin">
  <object name="Main Camera" position="0 0 -4">
    <Camera projection="perspective" fieldOfView="40" nearClip="0.1" farClip="100" depth="0"
            clearFlags="color" background="0 0 0 1"/>
  </object>
  <object name="Skin" scale="3 3 1"><MeshRenderer mesh="Test/Quad" material="Test/Skin"/></object>
</scene>
)";

// How far the light of the quad's middle swings between its darkest and brightest pixel.
int lightSwing(const Image& picture) {
    int lo = 255, hi = 0;
    for (int y = 90; y < 150; ++y)
        for (int x = 130; x < 190; ++x) {
            const Rgb p = pixelAt(picture, x, y);
            lo = std::min(lo, p.r);
            hi = std::max(hi, p.r);
        }
    return hi - lo;
}

int meanRed(const Image& picture) {
    long sum = 0;
    for (int y = 90; y < 150; ++y)
        for (int x = 130; x < 190; ++x)
            sum += pixelAt(picture, x, y).r;
    return int(sum / (60 * 60));
}

Image drawSkin(float tiling, QualityMode mode = QualityMode::High) {
    WindowScene window;
    EXPECT_TRUE(window.ready()) << window.error();
    if (!window.ready()) return {};
    window.platform().setQualityMode(mode);
    auto bare = std::make_shared<Mesh>(Mesh::quad());  // no tangents: the relief needs none
    window.assets().add("Test/Quad", bare);
    window.assets().add("Test/Skin", skin(tiling));
    EXPECT_TRUE(window.loadText(kSkinQuad));
    return window.frame();
}

TEST(SkinDetail, ShowsCloseUpAndFadesWhereItIsFinerThanThePixels) {
    const Image smooth = drawSkin(0);
    ASSERT_GT(meanRed(smooth), 60);
    EXPECT_LT(lightSwing(smooth), 8);
    // The quad spans about 200 pixels: at one repeat a unit a texel is about four pixels wide.
    const Image close = drawSkin(1);
    EXPECT_GT(lightSwing(close), lightSwing(smooth) + 8) << "the stripes lean the light";
    EXPECT_NEAR(meanRed(close), meanRed(smooth), 6) << "the skin's tone stays";
    // At 256 repeats twenty texels fall on a pixel.
    const Image fine = drawSkin(256);
    EXPECT_LT(lightSwing(fine), 8);
    EXPECT_NEAR(meanRed(fine), meanRed(smooth), 2);
}

TEST(SkinDetail, TheLowQualityStepLeavesItOut) {
    const Image smooth = drawSkin(0, QualityMode::Low);
    const Image close = drawSkin(1, QualityMode::Low);
    EXPECT_LT(lightSwing(close), 8);
    EXPECT_NEAR(meanRed(close), meanRed(smooth), 1);
}

}  // namespace
}  // namespace atelier::testing
