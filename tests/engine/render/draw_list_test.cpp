// The frame's drawing list: which cameras draw in which order, which renderers each one sees, and
// how opaque and transparent items are ordered.
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/default_materials.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/texture.h"

namespace atelier {
namespace {

// Fills a scene with named cameras and renderers, turns it into a list of camera passes with
// buildDrawList, and compares the names and fields that come out. The helpers camera() and quad()
// put objects in the scene, while onlyPass() and names() read the result back. The list is a
// picture of the scene at the time of the call, so a test that changes something builds it again.
// Later fixtures derive from this one to run the same helpers over tables of cases.
class DrawListTest : public ::testing::Test {
protected:
    // The camera stands at z = -10 and looks along +z, so a quad at z has depth z + 10. The
    // default mask of -1 has all its bits set and so takes in all 32 layers.
    Camera* camera(const char* name, float depth = 0, int mask = -1) {
        SceneObject* o = scene.createObject(name);
        o->setLocalPosition({0, 0, -10});
        auto* c = o->addComponent<Camera>();
        c->depth = depth;
        c->cullingMask = mask;
        return c;
    }
    MeshRenderer* quad(const char* name, float z, std::shared_ptr<Material> material = opaque(),
                       SceneObject* parent = nullptr) {
        SceneObject* o = scene.createObject(name, parent);
        o->setLocalPosition({0, 0, z});
        auto* r = o->addComponent<MeshRenderer>();
        r->mesh = quadMesh;
        r->setSharedMaterial(std::move(material));
        return r;
    }
    static std::shared_ptr<Material> opaque() { return std::make_shared<Material>("Atelier/Unlit"); }
    static std::shared_ptr<Material> blended() {
        return std::make_shared<Material>("Atelier/UnlitTransparent");
    }

    static std::vector<std::string> names(const std::vector<DrawItem>& items) {
        std::vector<std::string> out;
        for (const DrawItem& item : items)
            out.push_back(item.renderer->object().name());
        return out;
    }
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that returns one. The empty pass keeps front() from being called on an empty vector
    // after a failed count.
    CameraPass onlyPass() {
        FrameDrawList list = buildDrawList(scene);
        EXPECT_EQ(list.passes.size(), 1u);
        return list.passes.empty() ? CameraPass{} : list.passes.front();
    }

    Scene scene;
    std::shared_ptr<Mesh> quadMesh = std::make_shared<Mesh>(Mesh::quad());
};

using Names = std::vector<std::string>;

TEST_F(DrawListTest, CamerasDrawByDepthThenSceneOrderAndInactiveOnesDoNot) {
    // "ui" and "list" tie at depth 5 and keep the order they were created in; "doll" at -1 goes
    // before both although it was created between them.
    camera("ui", 5);
    camera("doll", -1);
    camera("list", 5);
    camera("off", 0)->setEnabled(false);
    camera("hidden", 0)->object().setActive(false);
    SceneObject* parent = scene.createObject("inactive parent");
    parent->setActive(false);
    // This camera is enabled and its own object was never switched off: it is the parent's state
    // alone that keeps it out.
    scene.createObject("child camera", parent)->addComponent<Camera>();

    FrameDrawList list = buildDrawList(scene);
    Names order;
    for (const CameraPass& pass : list.passes)
        order.push_back(pass.camera->object().name());
    EXPECT_EQ(order, (Names{"doll", "ui", "list"}));
}

TEST_F(DrawListTest, APassCarriesTheCamerasMatricesViewportAndClearing) {
    Camera* c = camera("ui");
    c->projection = Projection::Orthographic;
    c->clearFlags = ClearFlags::Depth;
    c->background = {0.5f, 0.25f, 0, 1};
    c->viewport = {0.5f, 0, 0.5f, 1};
    CameraPass pass = onlyPass();
    EXPECT_EQ(pass.camera, c);
    EXPECT_EQ(pass.view, c->worldToCamera());
    EXPECT_EQ(pass.projection, c->projectionMatrix());
    EXPECT_EQ(pass.pixelRect, c->pixelRect());
    EXPECT_EQ(pass.clear, ClearFlags::Depth);
    EXPECT_EQ(pass.background, c->background);
}

TEST_F(DrawListTest, OnlyLayersOfTheCullingMaskAreDrawn) {
    // Bits 5 and 0, that is 33: layers 5 and 0 pass, 8 and 31 do not. "default layer" never sets
    // its layer, so this also shows that a new object is on layer 0.
    camera("ui", 0, (1 << 5) | 1);
    quad("default layer", 0);
    quad("ui layer", 0)->object().setLayer(5);
    quad("item list layer", 0)->object().setLayer(8);
    quad("last layer", 0)->object().setLayer(31);
    EXPECT_EQ(names(onlyPass().opaque), (Names{"default layer", "ui layer"}));

    // Bit 31 is the sign bit of an int, so this mask is negative. A layer test written as "greater
    // than 0" would lose the last layer here.
    scene.findIncludingInactive("ui")->getComponent<Camera>()->cullingMask = 1 << 31;
    EXPECT_EQ(names(onlyPass().opaque), (Names{"last layer"}));
}

TEST_F(DrawListTest, DisabledRenderersAndInactiveObjectsAreSkipped) {
    camera("cam");
    quad("drawn", 0);
    quad("disabled", 0)->setEnabled(false);
    quad("inactive", 0)->object().setActive(false);
    SceneObject* panel = scene.createObject("closed panel");
    quad("in closed panel", 0, opaque(), panel);
    // Switched off after its child was made. The child's own flag is not touched, which is why
    // switching the panel on again is enough to bring the quad back.
    panel->setActive(false);
    EXPECT_EQ(names(onlyPass().opaque), (Names{"drawn"}));

    panel->setActive(true);
    EXPECT_EQ(names(onlyPass().opaque), (Names{"drawn", "in closed panel"}));
}

// Opaque items go front to back so that the depth test can reject hidden pixels early; blended
// ones must go back to front, since each mixes with what is already there. The two kinds are
// created alternately and out of depth order, so neither list can come out right by keeping scene
// order.
TEST_F(DrawListTest, OpaqueItemsGoNearestFirstAndTransparentOnesFarthestFirst) {
    camera("cam");
    quad("opaque far", 5);
    quad("glass far", 5, blended());
    quad("opaque near", -2);
    quad("glass near", -2, blended());
    quad("opaque middle", 1);
    quad("glass middle", 1, blended());
    CameraPass pass = onlyPass();
    EXPECT_EQ(names(pass.opaque), (Names{"opaque near", "opaque middle", "opaque far"}));
    EXPECT_EQ(names(pass.transparent), (Names{"glass far", "glass middle", "glass near"}));
    // An ASSERT, since the lines below index into the list. The depths are 5 + 10 = 15 and -2 + 10
    // = 8.
    ASSERT_EQ(pass.transparent.size(), 3u);
    EXPECT_FLOAT_EQ(pass.transparent[0].depth, 15);  // the camera stands at z = -10
    EXPECT_FLOAT_EQ(pass.transparent[2].depth, 8);
}

// "behind" is at depth 13 and the rest at 10, so it goes first in spite of its sorting order of
// 10. The rest follow as -1, 0, 1, 1, 1, 2, and the three at 1 keep their scene order, which needs
// the tie to be settled by position in the scene or by a stable sort.
TEST_F(DrawListTest, TransparentTiesGoBySortingOrderThenSceneOrder) {
    camera("cam");
    quad("behind", 3, blended())->sortingOrder = 10;  // depth wins over sorting order
    quad("panel", 0, blended())->sortingOrder = 0;
    quad("label", 0, blended())->sortingOrder = 2;
    quad("badge", 0, blended())->sortingOrder = 1;
    quad("first of two", 0, blended())->sortingOrder = 1;
    quad("second of two", 0, blended())->sortingOrder = 1;
    quad("backdrop", 0, blended())->sortingOrder = -1;
    EXPECT_EQ(names(onlyPass().transparent),
              (Names{"behind", "backdrop", "panel", "badge", "first of two", "second of two", "label"}));
}

TEST_F(DrawListTest, SceneOrderIsTheHierarchyDepthFirst) {
    camera("cam");
    SceneObject* a = scene.createObject("a");
    SceneObject* b = scene.createObject("b");
    // The child of b is created before the child of a, yet a's branch must come first: the order
    // follows the tree, not the time of creation. Depth and sorting order are equal throughout, so
    // nothing else can decide it.
    quad("b child", 0, blended(), b);
    quad("a child", 0, blended(), a);
    quad("a grandchild", 0, blended(), scene.findIncludingInactive("a child"));
    EXPECT_EQ(names(onlyPass().transparent), (Names{"a child", "a grandchild", "b child"}));
}

TEST_F(DrawListTest, EachSubmeshIsAnItemAndAMissingMaterialDrawsWithTheDefault) {
    camera("cam");
    auto mesh = std::make_shared<Mesh>(Mesh::cube());
    // A reference into the list that the next statement replaces. The new vectors are built in
    // full before the assignment takes place, so reading through it there is fine; after that
    // statement it must not be used.
    auto& all = mesh->submeshes[0];
    mesh->submeshes = {std::vector<std::uint32_t>(all.begin(), all.begin() + 6),
                       std::vector<std::uint32_t>(all.begin() + 6, all.end()),
                       {}};
    auto* r = scene.createObject("doll")->addComponent<MeshRenderer>();
    r->mesh = mesh;
    auto glass = blended();
    // Two materials for three submeshes: submesh 0 goes to the opaque list and submesh 1 to the
    // transparent one. The third has no material, but no indices either, so the default is not
    // drawn for it.
    r->setSharedMaterials({opaque(), glass});
    auto* third = scene.createObject("no materials")->addComponent<MeshRenderer>();
    third->mesh = quadMesh;

    CameraPass pass = onlyPass();
    ASSERT_EQ(pass.opaque.size(), 2u);  // the empty third submesh has nothing to draw
    EXPECT_EQ(pass.opaque[0].submesh, 0);
    EXPECT_EQ(pass.opaque[0].material, r->sharedMaterial(0).get());
    EXPECT_EQ(pass.opaque[1].renderer, third);
    // Compared by address, so defaultMaterial() has to hand out the same object on each call and
    // not a fresh copy.
    EXPECT_EQ(pass.opaque[1].material, &defaultMaterial(*third));
    EXPECT_EQ(pass.opaque[1].material->shader(), "Atelier/Lit");
    ASSERT_EQ(pass.transparent.size(), 1u);
    EXPECT_EQ(pass.transparent[0].submesh, 1);
    EXPECT_EQ(pass.transparent[0].material, glass.get());
    EXPECT_EQ(pass.transparent[0].world, r->object().localToWorld());
}

TEST_F(DrawListTest, RenderersWithNothingToDrawAreLeftOut) {
    camera("cam");
    scene.createObject("no mesh")->addComponent<MeshRenderer>();
    auto* empty = scene.createObject("empty mesh")->addComponent<MeshRenderer>();
    empty->mesh = std::make_shared<Mesh>();
    scene.createObject("no sprite")->addComponent<SpriteRenderer>();
    scene.createObject("no particles")->addComponent<ParticleEmitter>();
    auto* sprite = scene.createObject("sprite")->addComponent<SpriteRenderer>();
    // A sprite with no texture still counts as something to draw; a renderer with no sprite at all
    // does not.
    sprite->sprite = std::make_shared<Sprite>();
    auto* burst = scene.createObject("burst")->addComponent<ParticleEmitter>();
    // Gives the emitter live particles without stepping the scene. "no particles" has the same
    // component but was never told to emit, and is left out.
    burst->emit(3);

    CameraPass pass = onlyPass();
    EXPECT_TRUE(pass.opaque.empty());
    EXPECT_EQ(names(pass.transparent), (Names{"sprite", "burst"}));
    EXPECT_EQ(pass.transparent[0].material->shader(), "Atelier/Sprite");
    EXPECT_EQ(pass.transparent[1].material->shader(), "Atelier/Particle");
}

// The photo flash waits over the whole screen at alpha 0: a blended item that cannot change a pixel
// is left out, while an opaque one ignores its alpha and a faint one still shows.
TEST_F(DrawListTest, BlendedItemsAtAlphaZeroAreLeftOut) {
    camera("cam");
    struct Case {
        const char* name;
        bool blended;
        float materialAlpha;
        float spriteAlpha;  // < 0: a quad, not a sprite
    };
    // Material and sprite alpha work together: "faded sprite" has 1 from its material and 0 from
    // its colour, and goes. "faint glow" at 0.02 is about 5 steps of 255, so it can still change a
    // pixel and must stay.
    for (Case c : {Case{"flash at rest", true, 0, -1}, Case{"faint glow", true, 0.02f, -1},
                   Case{"opaque at alpha 0", false, 0, -1}, Case{"faded sprite", true, 1, 0},
                   Case{"shown sprite", true, 1, 1}}) {
        auto material = c.blended ? blended() : opaque();
        material->setMainColor({1, 1, 1, c.materialAlpha});
        if (c.spriteAlpha < 0) {
            quad(c.name, 0, material);
            continue;
        }
        auto* sprite = scene.createObject(c.name)->addComponent<SpriteRenderer>();
        sprite->sprite = std::make_shared<Sprite>();
        sprite->color = {1, 1, 1, c.spriteAlpha};
        sprite->setSharedMaterial(material);
    }
    CameraPass pass = onlyPass();
    EXPECT_EQ(names(pass.opaque), (Names{"opaque at alpha 0"}));
    EXPECT_EQ(names(pass.transparent), (Names{"faint glow", "shown sprite"}));
}

// The queue wins over the shader: 3000 sends an unlit material to the transparent list, and 2000
// sends a blended one to the opaque list.
TEST_F(DrawListTest, AnExplicitRenderQueueMovesAMaterialBetweenTheLists) {
    camera("cam");
    auto late = opaque();
    late->renderQueue = 3000;
    quad("queued late", 0, late);
    auto early = blended();
    early->renderQueue = 2000;
    quad("queued early", 0, early);
    CameraPass pass = onlyPass();
    EXPECT_EQ(names(pass.opaque), (Names{"queued early"}));
    EXPECT_EQ(names(pass.transparent), (Names{"queued late"}));
}

// Passes come from cameras, so a quad that could be drawn makes none by itself.
TEST(DrawListOfEmptyScene, HasNoPasses) {
    Scene scene;
    scene.createObject("lonely quad")->addComponent<MeshRenderer>()->mesh =
        std::make_shared<Mesh>(Mesh::quad());
    EXPECT_TRUE(buildDrawList(scene).passes.empty());
}

}  // namespace
}  // namespace atelier

namespace atelier {
namespace {

// A clip hides a panel by shrinking it to a hundredth: it must not stay on screen as a speck or a
// dash, while small things that are meant to show still draw.
TEST_F(DrawListTest, WhatIsShrunkBelowTwoPixelsAcrossIsNotDrawn) {
    // Being thin one way is enough to be left out: "dash" is small only in height and "sliver"
    // only in width. The view is about ten units high, so 0.01 units take a thousandth of it, one
    // pixel in 1000, while the coin's 0.07 take seven. The result therefore depends on the height
    // in pixels, which is printed on failure.
    camera("camera")->projection = Projection::Orthographic;
    struct Case {
        const char* name;
        Vec3 scale;
    };
    for (Case c :
         {Case{"speck", {0.01f, 0.01f, 1}}, Case{"dash", {0.5f, 0.01f, 1}}, Case{"sliver", {0.01f, 0.5f, 1}},
          Case{"small coin", {0.07f, 0.07f, 1}}, Case{"panel", {1, 1, 1}}})
        quad(c.name, 0)->object().setLocalScale(c.scale);
    const CameraPass pass = onlyPass();
    EXPECT_EQ(names(pass.opaque), (Names{"small coin", "panel"})) << pass.pixelRect.w << " px high";
}

}  // namespace
}  // namespace atelier

namespace atelier {
namespace {

// A panel slid off the screen (the reward, coin and gift panels wait there) is not drawn; one
// that reaches into the view by an edge still is, through an orthographic and a perspective camera.
class OutsideTheViewTest : public DrawListTest, public ::testing::WithParamInterface<Projection> {};

TEST_P(OutsideTheViewTest, WhatLiesWhollyOutsideTheViewIsNotDrawn) {
    camera("camera")->projection = GetParam();
    struct Case {
        const char* name;
        Vec3 position;
    };
    // "edge" has its centre above the orthographic view, but the quad is one unit high and spans
    // 4.8 to 5.8, so its foot reaches in. A test of centres alone would drop it. The others are
    // out by tens of units, so they miss in both projections.
    for (Case k :
         {Case{"left, off", {-40, 0, 0}}, Case{"right, off", {40, 0, 0}}, Case{"above, off", {0, 30, 0}},
          Case{"below, off", {0, -30, 0}}, Case{"centre", {0, 0, 0}}, Case{"edge", {0, 5.3f, 0}}})
        quad(k.name, 0)->object().setLocalPosition(k.position);
    EXPECT_EQ(names(onlyPass().opaque), (Names{"centre", "edge"}));
}

INSTANTIATE_TEST_SUITE_P(BothProjections, OutsideTheViewTest,
                         ::testing::Values(Projection::Orthographic, Projection::Perspective));

// A painted background lights the pass it shows in: off the camera's view or switched off it
// lights nothing, and of two in view the later in scene order wins.
TEST_F(DrawListTest, APassIsLitByTheLastSceneLightOnWhatItDraws) {
    camera("Cam");
    // Makes a backdrop quad with a light on the same object, since the light counts only where its
    // object is in view. The red value serves as a mark that tells which light the pass took.
    const auto lit = [&](const char* name, float x, float red) {
        MeshRenderer* backdrop = quad(name, 5);
        backdrop->object().setLocalPosition({x, 0, 5});
        auto* light = backdrop->object().addComponent<SceneLight>();
        light->lighting.keyColor = Color{red, 0, 0, 1};
        return light;
    };
    EXPECT_EQ(onlyPass().lighting, Lighting{});
    SceneLight* garden = lit("Garden", 0, 0.5f);
    EXPECT_EQ(onlyPass().lighting.keyColor.r, 0.5f);
    SceneLight* city = lit("City", 0.2f, 0.7f);
    EXPECT_EQ(onlyPass().lighting.keyColor.r, 0.7f);
    // Only the light goes off; the city's quad still draws. The pass falls back to the earlier
    // light and not to the default.
    city->setEnabled(false);
    EXPECT_EQ(onlyPass().lighting.keyColor.r, 0.5f);
    // The city's light is still off from the step above, so with the garden out of view no light
    // is left and the default lighting returns.
    garden->object().setLocalPosition({0, 500, 5});  // far above the view, as in the dress-up screen
    EXPECT_EQ(onlyPass().lighting, Lighting{});
}

}  // namespace
}  // namespace atelier

namespace atelier {
namespace {

// A full-screen camera that clears depth and paints an opaque unlit quad over all of its view (the
// intro's painting) hides the cameras before it: they are left out of the frame. Anything less
// than that leaves them in.
struct PaintedOver {
    // Also the last part of the test's name, where GoogleTest takes only letters, digits and
    // underscores, and no name twice.
    const char* name;
    // For a quad of one unit this is its width and height in world units, before it is turned.
    Vec3 scale;
    float turnDegrees;  // about the view's axis
    float flipDegrees;  // about the vertical, 180: seen from behind
    const char* shader;
    ClearFlags clear;
    // Left, bottom, width and height as parts of the screen.
    Vec4 viewport;
    // The painting's z; its distance from the camera is 10 more.
    float z;
    // Whether the doll's camera is expected to be missing from the frame.
    bool hides;
};

class PaintedOverTest : public DrawListTest, public ::testing::WithParamInterface<PaintedOver> {
protected:
    // The doll's camera, then the intro's over it, as in the game's scene.
    Names camerasDrawn(const PaintedOver& c) {
        camera("doll", 0);
        quad("doll body", 0);
        // The intro's camera sees layer 9 alone, where the painting is put below, so the doll's
        // body is never in its pass and cannot be what covers the view.
        Camera* intro = camera("intro", 3, 1 << 9);
        intro->projection = Projection::Orthographic;
        intro->clearFlags = c.clear;
        intro->viewport = c.viewport;
        MeshRenderer* painting = quad("intro painting", c.z, std::make_shared<Material>(c.shader));
        painting->object().setLayer(9);
        painting->object().setLocalScale(c.scale);
        painting->object().setLocalRotation(quatFromEuler({0, c.flipDegrees, c.turnDegrees}));
        Names drawn;
        for (const CameraPass& pass : buildDrawList(scene).passes)
            drawn.push_back(pass.camera->object().name());
        return drawn;
    }
};

TEST_P(PaintedOverTest, HidesTheCamerasBeforeItOnlyWhenItCoversAll) {
    const PaintedOver& c = GetParam();
    // The round brackets around the second list are needed: the preprocessor does not see braces
    // as grouping, so the comma between the names would split the macro's arguments.
    EXPECT_EQ(camerasDrawn(c), c.hides ? Names{"intro"} : (Names{"doll", "intro"}));
}

const Vec4 kFull(0, 0, 1, 1);
// The view is about ten units high: 10.4 covers it, while 9.8 reaches only 4.9 from the centre. A
// 40 by 40 quad covers the view at any turn. The 20 by 12 one, turned by 30 degrees, has a
// bounding box 20 * 0.5 + 12 * 0.87 = 20.4 high, yet leaves corners of the view bare, so a check
// of the box alone would get it wrong. "from_behind" and "lit_back_culled" differ only in shader:
// seen from the back, the first still paints and the second does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaintedOverTest,
    ::testing::Values(
        PaintedOver{"painting", {24, 10.4f, 1}, 0, 0, "Atelier/Unlit", ClearFlags::Depth, kFull, 0, true},
        PaintedOver{
            "from_behind", {24, 10.4f, 1}, 0, 180, "Atelier/Unlit", ClearFlags::Depth, kFull, 0, true},
        PaintedOver{
            "turned_over_all", {40, 40, 1}, 30, 0, "Atelier/Unlit", ClearFlags::Depth, kFull, 0, true},
        PaintedOver{
            "camera_feed", {24, 10.4f, 1}, 0, 0, "Atelier/CameraFeed", ClearFlags::Color, kFull, 0, true},
        PaintedOver{
            "short_of_the_top", {24, 9.8f, 1}, 0, 0, "Atelier/Unlit", ClearFlags::Depth, kFull, 0, false},
        PaintedOver{
            "turned_corners_out", {20, 12, 1}, 30, 0, "Atelier/Unlit", ClearFlags::Depth, kFull, 0, false},
        PaintedOver{
            "blended", {24, 10.4f, 1}, 0, 0, "Atelier/UnlitTransparent", ClearFlags::Depth, kFull, 0, false},
        PaintedOver{
            "lit_back_culled", {24, 10.4f, 1}, 0, 180, "Atelier/Lit", ClearFlags::Depth, kFull, 0, false},
        PaintedOver{
            "depth_kept", {24, 10.4f, 1}, 0, 0, "Atelier/Unlit", ClearFlags::Nothing, kFull, 0, false},
        PaintedOver{"half_the_screen",
                    {24, 10.4f, 1},
                    0,
                    0,
                    "Atelier/Unlit",
                    ClearFlags::Depth,
                    {0.5f, 0, 0.5f, 1},
                    0,
                    false},
        PaintedOver{"beyond_far_plane",
                    {24, 10.4f, 1},
                    0,
                    0,
                    "Atelier/Unlit",
                    ClearFlags::Depth,
                    kFull,
                    2000,
                    false}),
    [](const ::testing::TestParamInfo<PaintedOver>& param) { return std::string(param.param.name); });

// A quad over the screen hides only what is drawn before its camera: a camera drawn after it still draws.
TEST_F(DrawListTest, CamerasAfterThePaintedOneStillDraw) {
    camera("doll", 0);
    quad("doll body", 0);
    Camera* intro = camera("intro", 3, 1 << 9);
    intro->projection = Projection::Orthographic;
    intro->clearFlags = ClearFlags::Depth;
    MeshRenderer* painting = quad("intro painting", 0);
    painting->object().setLayer(9);
    painting->object().setLocalScale({24, 10.4f, 1});
    // Nothing is on layer 11, so this camera has an empty pass, and it must be kept all the same.
    camera("chooser", 4, 1 << 11)->clearFlags = ClearFlags::Depth;

    Names drawn;
    for (const CameraPass& pass : buildDrawList(scene).passes)
        drawn.push_back(pass.camera->object().name());
    EXPECT_EQ(drawn, (Names{"intro", "chooser"}));

    // Now it spans 11 - 5.2 = 5.8 to 16.2, wholly above the view. The doll's camera has to come
    // back at once, which shows that covering is worked out afresh for each list.
    painting->object().setLocalPosition({0, 11, 0});  // the painting slides up as the intro leaves
    drawn.clear();
    for (const CameraPass& pass : buildDrawList(scene).passes)
        drawn.push_back(pass.camera->object().name());
    EXPECT_EQ(drawn, (Names{"doll", "intro", "chooser"}));
}

}  // namespace
}  // namespace atelier
