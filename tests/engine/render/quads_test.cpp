// Geometry built on the CPU for the backends: sprite rectangles, particle billboards and text quads.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/render/particle_quads.h"
#include "engine/render/sprite_quad.h"
#include "engine/render/text_quads.h"
#include "engine/scene/font_asset.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/texture.h"

namespace atelier {
namespace {

// Checks the vertices and matrices that sprites, particles and text are turned into, without a
// graphics device. For sprites, a matrix places a unit quad and apply() sends its corners through
// it. Particles and text come as plain vertices, four to a quad, so the tests walk them in steps
// of four and read corners by their offset. Scene objects supply the input, and expectNear()
// absorbs the rounding of the matrix work.
Vec3 apply(const Mat4& m, Vec3 p) {
    return Vec3(m * Vec4(p, 1.0f));
}

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class SpriteQuadTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = scene.createObject("sprite")->addComponent<SpriteRenderer>();
        renderer->sprite = std::make_shared<Sprite>();
        // Twice as wide as it is high, so that mixing up the two sides would show in both the size
        // and the texture coordinates.
        renderer->sprite->texture =
            std::make_shared<Texture>("atlas", Image::filled(400, 200, 4, 255, 255, 255));
    }
    Scene scene;
    SpriteRenderer* renderer = nullptr;
};

// The sprite keeps its default rectangle, pivot and scale: 400 / 100 = 4 units wide, from -2 to 2,
// and 200 / 100 = 2 high, from -1 to 1.
TEST_F(SpriteQuadTest, TheWholeTextureAtHundredPixelsAUnitAroundTheCentre) {
    auto quad = spriteQuad(*renderer);
    ASSERT_TRUE(quad);
    expectNear(apply(quad->local, {-0.5f, -0.5f, 0}), {-2, -1, 0});
    expectNear(apply(quad->local, {0.5f, 0.5f, 0}), {2, 1, 0});
    EXPECT_EQ(quad->uvRect, Vec4(0, 0, 1, 1));
}

TEST_F(SpriteQuadTest, RectanglePivotAndFlipsPlaceThePicture) {
    // The size is 200 / 50 = 4 by 100 / 50 = 2 units. The texture rectangle is a corner and a
    // size: 100 / 400 and 50 / 200 give 0.25 each, 200 / 400 and 100 / 200 give 0.5 each. Flips
    // mirror the picture about the pivot, so with the pivot in a corner it lands on the other side
    // of the origin. They are done in the matrix, and the texture rectangle stays as it was.
    Sprite& s = *renderer->sprite;
    s.rectMin = {100, 50};
    s.rectSize = {200, 100};
    s.pixelsPerUnit = 50;
    s.pivot = {0, 0};  // bottom-left corner at the object's origin
    struct Case {
        bool flipX, flipY;
        Vec3 lowCorner, highCorner;  // where the unit quad's (-0.5, -0.5) and (0.5, 0.5) go
    };
    for (Case c : {Case{false, false, {0, 0, 0}, {4, 2, 0}}, Case{true, false, {0, 0, 0}, {-4, 2, 0}},
                   Case{false, true, {0, 0, 0}, {4, -2, 0}}, Case{true, true, {0, 0, 0}, {-4, -2, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.flipX << c.flipY);
        renderer->flipX = c.flipX;
        renderer->flipY = c.flipY;
        auto quad = spriteQuad(*renderer);
        ASSERT_TRUE(quad);
        expectNear(apply(quad->local, {-0.5f, -0.5f, 0}), c.lowCorner);
        expectNear(apply(quad->local, {0.5f, 0.5f, 0}), c.highCorner);
        EXPECT_EQ(quad->uvRect, Vec4(0.25f, 0.25f, 0.5f, 0.5f));
    }
}

TEST_F(SpriteQuadTest, NoSpriteNoQuadAndNoTextureTheWholeRange) {
    renderer->sprite->texture = nullptr;
    // With no texture there is no size to divide the rectangle by, so the whole range is used
    // instead.
    renderer->sprite->rectSize = {10, 10};
    auto quad = spriteQuad(*renderer);
    ASSERT_TRUE(quad);
    EXPECT_EQ(quad->uvRect, Vec4(0, 0, 1, 1));
    renderer->sprite = nullptr;
    EXPECT_FALSE(spriteQuad(*renderer));
}

class ParticleQuadTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* o = scene.createObject("sparkles");
        emitter = o->addComponent<ParticleEmitter>();
        emitter->burstCount = 5;
        // Start and end colours are equal, so the expected colour does not depend on a particle's
        // age.
        emitter->startColor = {1, 0.5f, 0, 1};
        emitter->endColor = {1, 0.5f, 0, 1};
        emitter->play();
    }
    Scene scene;
    ParticleEmitter* emitter = nullptr;
};

TEST_F(ParticleQuadTest, BillboardsFaceATurnedCameraAndHaveTheParticleSize) {
    // A camera turned 90 degrees about y: its right is the world's -z, its view along +x.
    const Mat4 cameraToWorld = glm::rotate(Mat4(1.0f), glm::radians(90.0f), Vec3(0, 1, 0));
    const Mat4 view = glm::inverse(cameraToWorld);
    // Five particles of four vertices make the 20 below. The tint multiplies the particle's
    // colour: its alpha of 1 becomes 0.5 and the rest is unchanged.
    auto vertices = buildParticleQuads(*emitter, view, Color{1, 1, 1, 0.5f});
    ASSERT_EQ(vertices.size(), 20u);
    for (size_t i = 0; i < vertices.size(); i += 4) {
        // Corner 1 lies to the right of corner 0 and corner 3 above it. Both edges are taken in
        // world space, so they show the turn of the camera.
        const Vec3 across = vertices[i + 1].position - vertices[i].position;
        const Vec3 upward = vertices[i + 3].position - vertices[i].position;
        expectNear(across, Vec3(0, 0, -emitter->startSize));
        expectNear(upward, Vec3(0, emitter->startSize, 0));
        EXPECT_EQ(vertices[i].color, Vec4(1, 0.5f, 0, 0.5f));
    }
}

TEST_F(ParticleQuadTest, FarthestParticlesComeFirst) {
    scene.step(0.2f);  // let them fly apart
    // With this view, depth is the world's z. The four corners of a billboard then share one z, so
    // the first corner can speak for its particle.
    const Mat4 view(1.0f);
    auto vertices = buildParticleQuads(*emitter, view, Color{});
    ASSERT_EQ(vertices.size(), 20u);
    for (size_t i = 4; i < vertices.size(); i += 4)
        EXPECT_GE(vertices[i - 4].position.z, vertices[i].position.z);
}

TEST(TextQuads, OneQuadPerVisibleGlyphWithItsAtlasSlot) {
    Scene scene;
    auto* label = scene.createObject("title")->addComponent<TextLabel>();
    FontFaceSpec latin;
    latin.family = "Noto Sans";
    FontFaceSpec chinese;
    chinese.family = "Noto Sans CJK";
    chinese.language = "zh-cn";
    auto font = std::make_shared<FontAsset>();
    // The order of the list is the order of the chain: Latin is face 0 and Chinese face 1.
    font->faces = FontSet::load({latin, chinese}, 32);
    ASSERT_TRUE(font->faces);
    label->setFont(font);
    GlyphAtlas atlas;
    // A label that has a font but no text gives no pages at all, rather than a page without
    // vertices.
    EXPECT_TRUE(buildTextQuads(*label, atlas, Color{}).empty());

    label->setText("Hi 中");
    auto pages = buildTextQuads(*label, atlas, Color{0, 1, 0, 1});
    ASSERT_EQ(pages.size(), 1u);
    const auto& glyphs = label->layout().glyphs;
    // Four characters but three glyphs: the space takes up room without a quad, which leaves 3 * 4
    // = 12 vertices.
    ASSERT_EQ(glyphs.size(), 3u);
    ASSERT_EQ(pages[0].vertices.size(), 12u);
    for (size_t g = 0; g < glyphs.size(); ++g) {
        SCOPED_TRACE(g);
        // Must ask the same atlas that the quads were built with, since their texture coordinates
        // are those of its slots.
        const GlyphSlot* slot = atlas.glyph(*font->faces, glyphs[g].face, glyphs[g].glyphIndex);
        ASSERT_NE(slot, nullptr);
        const BatchVertex* v = &pages[0].vertices[g * 4];
        expectNear(v[0].position, Vec3(glyphs[g].min, 0));
        expectNear(v[2].position, Vec3(glyphs[g].max, 0));
        EXPECT_EQ(v[0].uv, slot->uvMin);
        EXPECT_EQ(v[2].uv, slot->uvMax);
        EXPECT_EQ(v[1].uv, Vec2(slot->uvMax.x, slot->uvMin.y));
        EXPECT_EQ(v[3].color, Vec4(0, 1, 0, 1));
    }
    EXPECT_EQ(glyphs[2].face, 1);  // the Chinese character comes from the second face of the chain
}

TEST(TextQuads, RichTextColoursReplaceTheLabelsAndItalicsLean) {
    Scene scene;
    auto* label = scene.createObject("body")->addComponent<TextLabel>();
    FontFaceSpec latin;
    latin.family = "Noto Sans";
    auto font = std::make_shared<FontAsset>();
    font->faces = FontSet::load({latin}, 32);
    ASSERT_TRUE(font->faces);
    label->setFont(font);
    label->setRichText(true);
    label->setText("a<color=#ff0000>b</color><i>c</i>");
    GlyphAtlas atlas;
    auto pages = buildTextQuads(*label, atlas, Color{0.2f, 0.2f, 0.2f, 0.5f});
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].vertices.size(), 12u);
    const auto& v = pages[0].vertices;
    EXPECT_EQ(v[0].color, Vec4(0.2f, 0.2f, 0.2f, 0.5f));
    // Vertex 4 starts the second glyph. The tag replaces red, green and blue, while alpha stays at
    // the label's 0.5.
    EXPECT_EQ(v[4].color, Vec4(1, 0, 0, 0.5f)) << "the tag's colour, faded with the label";
    // The top of the italic letter moves right, its foot stays.
    const PlacedGlyph& italic = label->layout().glyphs[2];
    // Vertices 8 to 11 are the third glyph: 8 is its lower left corner and 11 its upper left.
    // Without the lean both would have the same x.
    EXPECT_FLOAT_EQ(v[8].position.x, italic.min.x);
    EXPECT_GT(v[11].position.x, italic.min.x);
}

TEST(TextQuads, ALabelWithoutAFontHasNone) {
    Scene scene;
    auto* label = scene.createObject("title")->addComponent<TextLabel>();
    label->setText("Hello");
    GlyphAtlas atlas;
    EXPECT_TRUE(buildTextQuads(*label, atlas, Color{}).empty());
}

}  // namespace
}  // namespace atelier
