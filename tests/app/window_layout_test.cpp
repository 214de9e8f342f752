// The layout follows the window: after every change of the window's size (SDL's own resize
// event) the edge buttons stand at the new edges, and on a portrait window the panels fit across
// and the item list keeps off the doll.
#include <gtest/gtest.h>

#include "engine/scene/camera.h"
#include "engine/scene/renderer.h"
#include "game_services/input.h"
#include "localization/language_manager.h"
#include "window_game.h"

namespace atelier {
namespace {

// Each test sends a running game one or more size changes and measures, in screen pixels, where
// its buttons, panels and tiles come to stand. The event carries only the new width and height,
// and the tests run two frames after it before they measure. Single points come from pointOf,
// while outline projects an object's world bounds when both of its edges matter. The limits are
// mostly fractions of the requested size, so one check serves landscape and portrait alike. Input
// and LanguageManager hold static state that outlives a test's own WindowGame, hence the resets at
// the end.
void resize(ScreenSize size) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = size.width;
    e.window.data2 = size.height;
    testing::WindowGame::push(e);
}

// The drawn outline of an object on screen, through the camera that draws its layer, pixels.
std::pair<Vec2, Vec2> outline(testing::WindowGame& game, const std::string& name) {
    SceneObject& object = game.object(name);
    // Several cameras may draw the same layer; the one with the greatest depth wins, and on a tie
    // the first found stays.
    Camera* best = nullptr;
    for (Camera* camera : game.scene().componentsOfType<Camera>(true))
        if (camera->drawsLayer(object.layer()) && (!best || camera->depth > best->depth)) best = camera;
    // Without a renderer of its own the object keeps this box of no size, and both returned points
    // fall on its position.
    Bounds box{object.position(), Vec3(0)};
    // Renderers on children are passed over, so a panel's outline is that of its own picture, not
    // of what hangs on it.
    for (Renderer* r : object.getComponentsInChildren<Renderer>(true))
        if (&r->object() == &object) box = r->bounds();
    return {Vec2(best->worldToScreenPoint(box.min())), Vec2(best->worldToScreenPoint(box.max()))};
}

TEST(WindowLayout, TheEdgeButtonsFollowTheWindowThroughEveryResize) {
    testing::WindowGame game;
    ASSERT_TRUE(game.ready()) << game.error();
    ASSERT_TRUE(game.startOnDressUp());
    // One game goes through all four sizes, so each layout starts from the one before it; the last
    // size shows that a landscape layout returns after a portrait one.
    for (ScreenSize size :
         {ScreenSize{1280, 720}, ScreenSize{800, 600}, ScreenSize{540, 960}, ScreenSize{960, 540}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        resize(size);
        game.runFrames(2);
        const float w = float(size.width);
        const float h = float(size.height);
        const Vec2 category = game.pointOf("Category_0");
        const Vec2 coins = game.pointOf("InApp");
        const Vec2 photo = game.pointOf("ScreenShot");
        // At 540 pixels wide the category must lie between 0 and 81, and the coins and the photo
        // button between 432 and 540.
        EXPECT_GT(category.x, 0);
        EXPECT_LT(category.x, 0.15f * w) << "the category column at the left edge";
        EXPECT_GT(coins.x, 0.8f * w);
        EXPECT_LT(coins.x, w) << "the coins at the right edge";
        EXPECT_GT(photo.x, 0.8f * w);
        EXPECT_LT(photo.x, w);
        for (Vec2 p : {category, coins, photo}) {
            EXPECT_GT(p.y, 0);
            EXPECT_LT(p.y, h);
        }
        // The widest panels fit across, wherever they wait.
        for (const char* panel : {"InApp card", "Post text card", "Intro logo"}) {
            auto [lo, hi] = outline(game, panel);
            EXPECT_GE(lo.x, 0) << panel;
            EXPECT_LE(hi.x, w) << panel;
        }
    }
    Input::reset();
    LanguageManager::reset();
}

// The intro's buttons stand wholly inside the window, clear of its edges, however narrow it is.
TEST(WindowLayout, TheIntroButtonsStayInsideEveryWindow) {
    testing::WindowGame game;
    ASSERT_TRUE(game.ready()) << game.error();
    // The game is left on its intro here, since startOnDressUp would leave the screen whose
    // buttons are measured.
    game.runFrames(60);
    for (ScreenSize size :
         {ScreenSize{1920, 1080}, ScreenSize{800, 600}, ScreenSize{720, 1280}, ScreenSize{540, 960}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        resize(size);
        game.runFrames(2);
        // The shorter side sets the margin: 10.8 pixels at 1920x1080, 5.4 at 540x960.
        const float margin = 0.01f * float(std::min(size.width, size.height));
        for (const char* button :
             {"Interfejs splash ekran_1", "ButtonLanguage", "Interfejs splash ekran_face"}) {
            auto [lo, hi] = outline(game, button);
            EXPECT_GE(lo.x, margin) << button;
            EXPECT_LE(hi.x, float(size.width) - margin) << button;
            EXPECT_GE(lo.y, margin) << button;
            EXPECT_LE(hi.y, float(size.height) - margin) << button;
        }
    }
    Input::reset();
    LanguageManager::reset();
}

TEST(WindowLayout, OnAPortraitWindowTheListKeepsOffTheDoll) {
    testing::WindowGame game;
    ASSERT_TRUE(game.ready()) << game.error();
    ASSERT_TRUE(game.startOnDressUp());
    resize({540, 960});
    game.runFrames(2);
    game.pressKey(SDLK_3);  // the window fixture's clicks take the first window's height
    game.runFrames(90);
    ASSERT_EQ(game.controller().currentCategory, 2);
    auto* dollCamera = game.object("Main Camera2").getComponent<Camera>();
    // The box is seeded with a real renderer's bounds and then grown over the others, so the doll
    // must have at least one renderer.
    Bounds doll =
        game.object("Devojka_Telo_Smooth_Renamed").getComponentsInChildren<Renderer>().front()->bounds();
    for (Renderer* r : game.object("Devojka_Telo_Smooth_Renamed").getComponentsInChildren<Renderer>())
        doll.encapsulate(r->bounds());
    float dollRight = 0;
    // The three bits of corner pick the signs of x, y and z: corner 5 gives (1, -1, 1). All eight
    // are projected because under perspective the rightmost point on screen may belong to the near
    // or the far face.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 offset((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
        dollRight =
            std::max(dollRight, dollCamera->worldToScreenPoint(doll.center + offset * doll.extents).x);
    }
    const Vec2 tile = game.pointOf("item0_0");
    auto [lo, hi] = outline(game, "item0_0");
    // The tile's centre must lie right of pixel 405, and its left edge may reach at most 20 pixels
    // into the doll's box.
    EXPECT_GT(tile.x, 0.75f * 540);
    EXPECT_LE(hi.x, 540.f);
    EXPECT_GT(lo.x, dollRight - 20) << "the tiles' left edge against the doll's right";
    Input::reset();
    LanguageManager::reset();
}

}  // namespace
}  // namespace atelier
