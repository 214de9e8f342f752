// What the window draws: known objects of a small fixture scene where they should be, in their
// colours, lit or flat as their shaders say, and nothing of what must not draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/texture.h"
#include "window_fixture.h"

namespace atelier::testing {
namespace {

// The fixture's camera shows 24 pixels a unit with the origin at the window's centre (160, 120).
constexpr int kPixelsPerUnit = 24;
int screenX(float x) {
    return 160 + int(x * kPixelsPerUnit);
}
int screenY(float y) {
    return 120 + int(y * kPixelsPerUnit);
}

bool isBackground(Rgb p) {
    return p.r == 51 && p.g == 51 && p.b == 51;
}
bool isMagenta(Rgb p) {
    return p.r > 200 && p.g < 60 && p.b > 200;
}
bool isDark(Rgb p) {
    return p.r < 30 && p.g < 30 && p.b < 30;
}
bool isYellow(Rgb p) {
    return p.r > 200 && p.g > 200 && p.b < 90;
}

std::shared_ptr<Texture> pointTexture(const char* name, Image image) {
    auto texture = std::make_shared<Texture>(name, std::move(image));
    texture->filter = TextureFilter::Point;
    texture->mipmaps = false;
    return texture;
}

// Left half opaque white, right half clear, sampled point by point.
std::shared_ptr<Texture> halfDecal() {
    Image image = Image::filled(2, 1, 4, 255, 255, 255, 255);
    image.at(1, 0)[3] = 0;
    return pointTexture("half decal", std::move(image));
}

// A red texel and a blue one, side by side.
std::shared_ptr<Texture> redBlue() {
    Image image = Image::filled(2, 1, 3, 255, 0, 0);
    image.at(1, 0)[0] = 0;
    image.at(1, 0)[2] = 255;
    return pointTexture("red blue", std::move(image));
}

// White with a red top row, sampled smoothly: the edges of a picture that must not repeat.
std::shared_ptr<Texture> topEdge() {
    Image image = Image::filled(8, 8, 4, 255, 255, 255, 255);
    for (int x = 0; x < 8; ++x) {
        image.at(x, 7)[1] = 0;  // rows from the bottom: row 7 is the top
        image.at(x, 7)[2] = 0;
    }
    auto texture = std::make_shared<Texture>("top edge", std::move(image));
    texture->filter = TextureFilter::Bilinear;
    texture->mipmaps = false;
    return texture;
}

// One unit square at the fixture's scale, white but for a clear right column.
std::shared_ptr<Sprite> square() {
    Image image = Image::filled(24, 24, 4, 255, 255, 255, 255);
    for (int y = 0; y < 24; ++y)
        image.at(23, y)[3] = 0;
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = pointTexture("square", std::move(image));
    sprite->pixelsPerUnit = 24;
    return sprite;
}

class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.ready()) << "no OpenGL 3.3 core context for the drawing tests: " << window.error();
        ASSERT_TRUE(window.platform().rendererReady()) << "the shaders did not build (see the log)";
        window.assets().add("Smoke/HalfDecal", halfDecal());
        window.assets().add("Smoke/RedBlue", redBlue());
        window.assets().add("Smoke/Square", square());
        window.assets().add("Smoke/TopEdge", topEdge());
        ASSERT_TRUE(window.load(sdlFixture("smoke.scene.xml")));
        picture = window.frame();
        ASSERT_EQ(picture.width, 320);
        ASSERT_EQ(picture.height, 240);
    }

    WindowScene window;
    Image picture;
};

TEST_F(GlRendererTest, AnUnlitBoxShowsItsColourWhereItStands) {
    const Rgb centre = pixelAt(picture, screenX(-4), screenY(2));
    EXPECT_EQ(centre.r, 0);
    EXPECT_EQ(centre.g, 255);
    EXPECT_EQ(centre.b, 0);
    // Its edges sit one unit either side of its centre.
    EXPECT_TRUE(isBackground(pixelAt(picture, screenX(-5.3f), screenY(2))));
    EXPECT_TRUE(isBackground(pixelAt(picture, screenX(-2.7f), screenY(2))));
    EXPECT_TRUE(isBackground(pixelAt(picture, screenX(-4), screenY(3.3f))));
}

TEST_F(GlRendererTest, ALitBoxShowsItsFacesInDifferentShades) {
    std::set<int> shades;
    int brightest = 0;
    const int x0 = screenX(-1.2f), x1 = screenX(1.2f), y0 = screenY(0.8f), y1 = screenY(3.2f);
    countPixels(picture, x0, y0, x1, y1, [&](Rgb p) {
        if (isBackground(p)) return false;
        shades.insert(p.r / 16);
        brightest = std::max(brightest, p.r);
        return true;
    });
    // A turned white cube shows three faces in clearly different shades; none is black, and the
    // one towards the key light is not blown out to full white.
    EXPECT_GE(shades.size(), 3u);
    EXPECT_GT(*shades.begin(), 2);
    EXPECT_LT(brightest, 250);
}

TEST_F(GlRendererTest, AMainTextureRepeatsByItsTiling) {
    // Two tiles across the quad: red, blue, red, blue at its quarter points.
    std::string stripes;
    for (float x : {-5.4f, -4.8f, -4.2f, -3.6f}) {
        const Rgb p = pixelAt(picture, screenX(x), screenY(-0.3f));
        stripes += p.r == 255 && p.b == 0 ? 'R' : p.b == 255 && p.r == 0 ? 'B' : '?';
    }
    EXPECT_EQ(stripes, "RBRB");
}

// A single picture clamps to its edges: its red top row shows along its top and nowhere along
// its bottom, where a repeating texture would blend it in as a thin line.
TEST_F(GlRendererTest, APictureThatDoesNotTileKeepsItsTopRowOffItsBottomEdge) {
    const int x = screenX(4.6f);
    // The lowest and highest rows of pixels whose centres the quad covers.
    const int bottom = int(std::ceil(120 + (0.6f - 0.75f) * kPixelsPerUnit - 0.5f));
    const int top = int(std::floor(120 + (0.6f + 0.75f) * kPixelsPerUnit - 0.5f));
    // The lowest row is only partly covered where the window is multisampled, so it blends with
    // the background; the row above it is whole, and within half a texel of the edge, where a
    // repeating texture would tint it red.
    const Rgb p = pixelAt(picture, x, bottom + 1);
    EXPECT_GT(p.g, 245) << "row " << bottom + 1 << ": " << int(p.r) << " " << int(p.g) << " " << int(p.b);
    const Rgb edge = pixelAt(picture, x, top);
    EXPECT_EQ(edge.r, 255);
    EXPECT_LT(edge.g, 160);
}

TEST_F(GlRendererTest, ASpriteShowsItsPictureTintedAndBlendedByItsAlpha) {
    const Rgb inside = pixelAt(picture, screenX(2.75f), screenY(-0.75f));
    EXPECT_EQ(inside.r, 255);
    EXPECT_NEAR(inside.g, 128, 1);
    EXPECT_EQ(inside.b, 0);
    // The clear column at its right edge lets the background through.
    EXPECT_TRUE(isBackground(pixelAt(picture, screenX(2.75f) + 11, screenY(-0.75f))));
    EXPECT_FALSE(isBackground(pixelAt(picture, screenX(2.75f) + 9, screenY(-0.75f))));
}

TEST_F(GlRendererTest, ADecalCoversTheMainColourByItsAlphaInItsTint) {
    const Rgb covered = pixelAt(picture, screenX(-1), screenY(-2.5f));
    const Rgb bare = pixelAt(picture, screenX(1), screenY(-2.5f));
    // Lit: the gloss and the rim light add a little white to the blue, the warm key light a
    // little warmth to the white.
    EXPECT_GT(covered.b, 100);
    EXPECT_GT(covered.b, covered.r + 80);
    EXPECT_NEAR(covered.r, covered.g, 4);
    EXPECT_GT(bare.r, 100);
    EXPECT_NEAR(bare.r, bare.g, 12);
    EXPECT_NEAR(bare.g, bare.b, 12);
}

TEST_F(GlRendererTest, ALabelDrawsItsGlyphsAroundItsAnchorOnly) {
    const int x0 = screenX(-6), x1 = screenX(-2), y0 = screenY(-4), y1 = screenY(-1);
    const int ink = countPixels(picture, x0, y0, x1, y1, isDark);
    EXPECT_GT(ink, 60) << "the glyphs of \"Hi\" are missing";
    // Anti-aliased edges: glyph coverage blends into the background.
    const int edges =
        countPixels(picture, x0, y0, x1, y1, [](Rgb p) { return !isDark(p) && !isBackground(p); });
    EXPECT_GT(edges, 0);
    EXPECT_EQ(countPixels(picture, 0, 0, 320, 240, isDark), ink);
}

TEST_F(GlRendererTest, ParticlesFlyAsBillboardsAndFadeWhenTheirLifeEnds) {
    const int x0 = screenX(2.5f), x1 = screenX(5.5f), y0 = screenY(-4), y1 = screenY(-1);
    EXPECT_GT(countPixels(picture, x0, y0, x1, y1, isYellow), 20);
    while (window.engine().time() < 0.6)
        window.frame();
    EXPECT_EQ(countPixels(window.frame(), 0, 0, 320, 240, isYellow), 0);
}

TEST_F(GlRendererTest, MaskedInactiveAndDisabledRenderersDrawNothing) {
    EXPECT_EQ(countPixels(picture, 0, 0, 320, 240, isMagenta), 0);
    // The same box shows once it is on a drawn layer.
    window.engine().scene().find("Masked box")->setLayer(0);
    EXPECT_GT(countPixels(window.frame(), 0, 0, 320, 240, isMagenta), 100);
}

TEST_F(GlRendererTest, ALaterCameraClearsOnlyItsViewport) {
    const Rgb corner = pixelAt(picture, 300, 230);
    EXPECT_EQ(corner.r, 255);
    EXPECT_EQ(corner.g, 0);
    EXPECT_EQ(corner.b, 0);
    EXPECT_EQ(countPixels(picture, 240, 180, 320, 240, [](Rgb p) { return p.r == 255 && p.g == 0; }),
              80 * 60);
    EXPECT_TRUE(isBackground(pixelAt(picture, 235, 175)));
}

TEST_F(GlRendererTest, AssetsUploadOnceAndLeaveTheGpuWhenReleased) {
    for (int i = 0; i < 3; ++i)
        window.frame();
    const RenderStats steady = window.platform().renderStats();
    EXPECT_EQ(steady.textureUploads, 4);  // the stripes, the picture, the sprite and the decal
    EXPECT_EQ(steady.residentTextures, 4);
    EXPECT_EQ(steady.meshUploads, steady.residentMeshes);

    window.engine().scene().destroy(window.engine().scene().find("Decal quad"));
    window.frame();
    window.assets().releaseUnused();
    window.frame();
    EXPECT_EQ(window.platform().renderStats().residentTextures, 3);
    EXPECT_EQ(window.platform().renderStats().textureUploads, 4);
}

// A model file's triangles face the way the file says: the importer's mirroring into the scene's
// axes and the renderer's culling agree, and the lit surface shows the material's colour.
TEST(GlRendererModels, AnImportedModelFacesTheCameraAndIsLit) {
    WindowScene window({320, 240}, sourceDir() / "tests" / "engine" / "assets" / "fixtures");
    ASSERT_TRUE(window.ready()) << "no OpenGL 3.3 core context: " << window.error();
    // Torba10 is one right triangle with its corners at the origin, +x and +y, facing its file's
    // viewer; the camera here stands where that viewer lands.
    ASSERT_TRUE(window.loadText(R"(<scene name="Model">
      <object name="Main Camera" position="0 0 -10">
        <Camera projection="orthographic" orthographicSize="5" background="0.2 0.2 0.2 1"/>
      </object>
      <object name="Holder" position="1 -2 0" scale="2 2 2">
        <instance template="Torba10"/>
      </object>
    </scene>)"));
    const Image picture = window.frame();
    const Rgb inside = pixelAt(picture, screenX(1.5f), screenY(-1.5f));
    EXPECT_GT(inside.r, 80) << "the triangle is culled or unlit";
    EXPECT_GT(inside.r, inside.g);
    EXPECT_GT(inside.g, inside.b);
    EXPECT_TRUE(isBackground(pixelAt(picture, screenX(2.7f), screenY(-0.3f))));
}

// Letters the first face lacks come from the next faces of the font's chain, through the same
// atlas: Chinese after Latin in one label.
TEST(GlRendererText, GlyphsFromFallbackFacesDrawBesideTheFirstFaces) {
    WindowScene window;
    ASSERT_TRUE(window.ready()) << "no OpenGL 3.3 core context: " << window.error();
    ASSERT_TRUE(window.loadText(R"(<scene name="Text">
      <object name="Main Camera" position="0 0 -10">
        <Camera projection="orthographic" orthographicSize="5" background="0.2 0.2 0.2 1"/>
      </object>
      <object name="Latin" position="-3 0 0">
        <TextLabel text="Ab" font="Fonts/Regular" characterSize="0.25" anchor="MiddleCenter" color="0 0 0 1"/>
      </object>
      <object name="Chinese" position="3 0 0">
        <TextLabel text="你好" font="Fonts/Regular" characterSize="0.25" anchor="MiddleCenter" color="0 0 0 1"/>
      </object>
    </scene>)"));
    const Image picture = window.frame();
    EXPECT_GT(countPixels(picture, screenX(-6), screenY(-1.5f), screenX(-0.5f), screenY(1.5f), isDark), 60);
    EXPECT_GT(countPixels(picture, screenX(0.5f), screenY(-1.5f), screenX(6), screenY(1.5f), isDark), 120)
        << "the Chinese glyphs are missing";
}

}  // namespace
}  // namespace atelier::testing
