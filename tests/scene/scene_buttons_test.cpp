// Buttons: a press at a button's centre, cast the way the game casts it (through the same camera,
// with the same distance and layer mask), names that button and nothing in front of it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/physics.h"
#include "engine/scene/renderer.h"
#include "main_scene.h"

namespace atelier::testing {
namespace {

// Presses are simulated by casting rays into a loaded main scene, and the name of the object hit
// is compared with the one expected there. pressedName goes from a collider's centre to a screen
// point and back to a ray, while a table of groups supplies the camera, the layer mask and the
// steps that bring the buttons into view. The start-up hiding has to run before a group's own
// steps, since some of those show hidden objects again. Two further tests cast at fixed screen
// points: beside an open panel, and across the dress-up screen.
constexpr int kMainLoopMask = -273;  // every layer but 4 and 8
// A mask holds one bit per layer: 512 is 1 << 9 and 256 is 1 << 8, so these two masks select a
// single layer. -273 is ~272, which clears bits 16 (layer 4) and 256 (layer 8) and leaves the rest
// set.
constexpr int kIntroMask = 512;
constexpr int kListMask = 256;

// The name a press at the object's collider centre gives through `cameraName`.
std::string pressedName(HeadlessGame& game, const std::string& name, const std::string& cameraName,
                        int mask) {
    SceneObject& target = object(game, name);
    auto* box = target.getComponent<BoxCollider>();
    // The failure texts are returned rather than asserted: they equal none of the button names, so
    // the caller's comparison fails and prints the reason.
    if (!box) return "(no collider on " + name + ")";
    auto* camera = object(game, cameraName).getComponent<Camera>();
    if (!camera) return "(no camera " + cameraName + ")";
    // Projecting the centre and casting back drops the button's depth. The ray is that of a real
    // press on the point, so a collider standing in front of the button is reported instead of it.
    Vec3 screen = camera->worldToScreenPoint(box->bounds().center);
    auto hit = raycast(game.scene(), camera->screenPointToRay({screen.x, screen.y, 0}), 500.0f, mask);
    return hit ? hit->object->name() : std::string();
}

// One row of the table below: a set of buttons reachable at the same time, through the same camera
// and mask.
struct Group {
    const char* what;
    std::function<void(HeadlessGame&)> open;  // brings the buttons where the player sees them
    const char* camera;
    int mask;
    std::vector<std::string> buttons;
};

// What the game hides as it starts, before the player sees the dress-up screen.
void asAfterStartUp(HeadlessGame& game) {
    for (const char* name : {"HolderTextInput", "okvir slike", "Share IKONE", "Share windows"})
        object(game, name).setActive(false);
}

void noSetUp(HeadlessGame&) {}

TEST(SceneButtons, APressNamesTheButtonUnderIt) {
    const std::vector<Group> groups = {
        {"dress-up screen",
         noSetUp,
         "Main Camera",
         kMainLoopMask,
         {"Category_0", "Category_1", "Category_2", "Category_3", "Category_4", "Category_5", "Category_6",
          "Category_7", "Back", "InApp", "ScreenShot", "Free coins dugme"}},
        {"category closer",
         [](HeadlessGame& g) {
             // The clip brings the holder out; the collider of Plane005 is switched on by hand, so
             // the cast does not depend on the clip to do it.
             playToEnd(g, object(g, "LeftMain"), "anim_LeftHolde", true);
             object(g, "Plane005").getComponent<BoxCollider>()->setEnabled(true);
         },
         "Main Camera",
         kMainLoopMask,
         {"Plane005"}},
        {"photo controls",
         [](HeadlessGame& g) {
             // Both clips run on the same object, so the buttons are pressed where the second clip
             // leaves them.
             playToEnd(g, object(g, "ScreenShot panel"), "anim_screenShotRight", true);
             playToEnd(g, object(g, "ScreenShot panel"), "Foto mode", true);
         },
         "Main Camera",
         kMainLoopMask,
         {"ScreenShotClose", "Pozadina dugme003", "Pozadina dugme002", "Pozadina dugme1", "CameraPlay",
          "Interfejs splash ekran_6", "Interfejs splash ekran_3"}},
        {"accessory reset",
         [](HeadlessGame& g) { playToEnd(g, object(g, "Reset dugmici"), "Reset idugmici izlaze", true); },
         "Main Camera",
         kMainLoopMask,
         {"DUGMICI dressup malecki_11", "DUGMICI dressup malecki_12", "DUGMICI dressup malecki_13",
          "DUGMICI dressup malecki_14"}},
        {"coins panel",
         [](HeadlessGame& g) { playToEnd(g, object(g, "InAppPanel"), "Inapp izlazi", true); },
         "Main Camera",
         kMainLoopMask,
         {"InAppGet_Button1", "InAppGet_Close"}},
        {"daily reward",
         [](HeadlessGame& g) {
             playToEnd(g, object(g, "Claim money_2"), "Colect coins sialzi", true);
             object(g, "Claim money_1").getComponent<BoxCollider>()->setEnabled(true);
         },
         "Main Camera",
         kMainLoopMask,
         {"Claim money_1"}},
        {"gift card",
         [](HeadlessGame& g) { playToEnd(g, object(g, "Kartica pokloni_2"), "Inapp izlazi", true); },
         "Main Camera",
         kMainLoopMask,
         {"Kartica pokloni_2"}},
        {"photo frame",
         [](HeadlessGame& g) {
             // asAfterStartUp has hidden both objects, so they are made active again before their
             // clips play.
             object(g, "okvir slike").setActive(true);
             object(g, "Share IKONE").setActive(true);
             playToEnd(g, object(g, "okvir slike"), "Fotka dolazi", true);
             playToEnd(g, object(g, "Share IKONE"), "Share ikone dolaze", true);
         },
         "Main Camera",
         kMainLoopMask,
         {"OkvirSlikeClose", "Share ikone_0", "Share ikone_1", "Share ikone_2", "Share ikone_3"}},
        {"post text",
         [](HeadlessGame& g) { object(g, "HolderTextInput").setActive(true); },
         "Main Camera",
         kMainLoopMask,
         {"ShareButton", "GetTastature", "LikeFacebook", "ShareClose"}},
        {"intro",
         noSetUp,
         "Camera intro",
         kIntroMask,
         {"Interfejs splash ekran_1", "ButtonLanguage", "Interfejs splash ekran_face"}},
        {"language chooser",
         [](HeadlessGame& g) { playToEnd(g, object(g, "Language drop"), "Language ulazi", true); },
         "LanguageManager",
         kAllLayers,
         {"_en", "_de", "_fr", "_es", "_it", "_pt"}},
    };
    for (const Group& group : groups) {
        SCOPED_TRACE(group.what);
        // A new scene per group: a panel opened for one group would otherwise stay open and could
        // cover the buttons of the next.
        LoadedScene loaded = loadMainScene();
        HeadlessGame& game = *loaded.game;
        asAfterStartUp(game);
        group.open(game);
        for (const std::string& button : group.buttons)
            EXPECT_EQ(pressedName(game, button, group.camera, group.mask), button);
    }
}

// The backdrop has to take the press, or a tap beside the coins panel would reach the dress-up
// buttons behind it.
TEST(SceneButtons, PressesOutsideAnOpenPanelLandOnItsBackdrop) {
    LoadedScene loaded = loadMainScene();
    HeadlessGame& game = *loaded.game;
    asAfterStartUp(game);
    playToEnd(game, object(game, "InAppPanel"), "Inapp izlazi", true);
    auto* camera = object(game, "Main Camera").getComponent<Camera>();
    // Left of the card, in the middle of the screen's height.
    auto hit = raycast(game.scene(), camera->screenPointToRay({150, 540, 0}), 500.0f, kMainLoopMask);
    // Stops here on a miss, because the next line reads through the hit.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Plane016");
}

// kMainLoopMask leaves out layers 4 and 8 but still lets through the intro's layer 9 and the
// chooser's layer 11. Those are kept out of the way by where they stand, not by the mask, so
// moving them into these rays makes this test fail.
TEST(SceneButtons, TheDressUpScreenCastsPastTheListAndTheOtherWorlds) {
    // Rays of the main loop through every corner and the middle meet nothing of the item list, the
    // doll's world, the intro or the chooser.
    LoadedScene loaded = loadMainScene();
    HeadlessGame& game = *loaded.game;
    auto* camera = object(game, "Main Camera").getComponent<Camera>();
    for (Vec2 point :
         {Vec2{960, 540}, Vec2{5, 5}, Vec2{1915, 5}, Vec2{5, 1075}, Vec2{1915, 1075}, Vec2{1700, 540}}) {
        auto hit =
            raycast(game.scene(), camera->screenPointToRay({point.x, point.y, 0}), 500.0f, kMainLoopMask);
        // Empty space under a point is fine; what matters is that a hit, if there is one, is on
        // layer 5.
        if (!hit) continue;
        EXPECT_EQ(hit->object->layer(), 5) << hit->object->path();
    }
    // The guard takes presses above what the list's camera shows.
    auto* list = object(game, "scroll_Camera").getComponent<Camera>();
    // Cast through the list's own camera with the list's mask, so a hit can come from layer 8
    // alone.
    auto guard = raycast(game.scene(), list->screenPointToRay({1800, 1040, 0}), 500.0f, kListMask);
    ASSERT_TRUE(guard);
    EXPECT_EQ(guard->object->name(), "zastita");
}

}  // namespace
}  // namespace atelier::testing
