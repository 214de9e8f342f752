// The doll's world fits the doll viewer's numbers: the pedestal inside the drag bands and round
// under her feet, the background where the parallax puts it, the doll upright and facing the doll
// camera, and every camera position of the layer slots framing its part of her.
#include <gtest/gtest.h>

#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/mesh.h"
#include "engine/scene/renderer.h"
#include "main_scene.h"

namespace atelier::testing {
namespace {

// The camera holder's glide targets per layer slot (slot 3 zooms out instead).
struct SlotView {
    int slot;
    Vec3 target;
    float height;      // of the part it frames, in the doll model's metres above her feet
    const char* body;  // the body part under it
};
const SlotView kSlotViews[] = {
    {0, {-6.3799f, 27.4836f, 5.9548f}, 1.65f, "Glava"},
    {1, {-6.4f, 27.2988f, 6.2522f}, 1.28f, "Grudi_Gore"},
    {2, {-6.420025f, 26.8283f, 7.027925f}, 0.6f, "Noga_Butina_Levo_Dole"},
    {4, {-6.41f, 27.0168f, 6.598f}, 0.8f, "Saka_Desno"},
    {5, {-6.44f, 26.602f, 7.1382f}, 0.06f, "Noga_Stopalo_Levo"},
    {6, {-6.4f, 27.0168f, 6.2607f}, 1.0f, "Stomak_Ledja_Dole"},
    {7, {-6.40499f, 27.3736f, 5.8948f}, 1.44f, "Grudi_Ledja_Vrat"},
    {8, {-6.3799f, 27.4236f, 5.8648f}, 1.63f, "Glava"},
};

class DollWorld : public ::testing::Test {
protected:
    void SetUp() override { loaded_ = loadMainScene(); }
    HeadlessGame& game() { return *loaded_.game; }
    Camera& dollCamera() { return *object(game(), "Main Camera2").getComponent<Camera>(); }
    // Where a point of the doll model (metres, feet at 0) is in the world.
    Vec3 onDoll(float height, float front = 0.12f) {
        return object(game(), "Doll stand").transformPoint({0, height, -front});
    }
    LoadedScene loaded_;
};

TEST_F(DollWorld, ThePedestalStandsInsideTheDragBands) {
    Vec3 p = object(game(), "Postolje").position();
    EXPECT_GT(p.x, -7.3f);
    EXPECT_LT(p.x, -5.7f);
    EXPECT_GT(p.y, 25.8f);
    EXPECT_LT(p.y, 26.3f);
}

TEST_F(DollWorld, SheStandsOnTheTopOfARoundStage) {
    SceneObject& top = object(game(), "Pedestal top");
    const auto* renderer = top.getComponent<MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->mesh);
    // How far the stage's surface reaches across the world's x, and how high its top is.
    auto extent = [&] {
        float lo = 1e9f, hi = -1e9f, highest = -1e9f;
        for (const Vec3& p : renderer->mesh->positions) {
            const Vec3 w = top.transformPoint(p);
            lo = std::min(lo, w.x), hi = std::max(hi, w.x), highest = std::max(highest, w.y);
        }
        return std::pair{hi - lo, highest};
    };
    const auto [width, height] = extent();
    EXPECT_GT(width, 0.45f);  // wider than her stance
    EXPECT_NEAR(height, onDoll(0.0f, 0.0f).y, 0.01f);
    // Round: turned by the player, it stays as wide (a square would widen by half again).
    object(game(), "Postolje").rotate({0, 0, 1}, 45.0f);
    EXPECT_NEAR(extent().first, width, 0.02f * width);
}

TEST_F(DollWorld, TheBackgroundStartsWhereTheParallaxPutsIt) {
    const float cameraOff = 26.9478f, cameraOn = 26.36067f, backgroundOff = 27.19028f,
                backgroundOn = 26.99893f;
    float ratio = (cameraOff - cameraOn) / (backgroundOff - backgroundOn);
    float cameraY = object(game(), "holder kamere").position().y;
    float expected = backgroundOff - (cameraOff - cameraY) / ratio;
    EXPECT_NEAR(object(game(), "HolderPozadine").position().y, expected, 1e-4f);
}

TEST_F(DollWorld, TurningThePedestalAboutItsZAxisTurnsTheDollUpright) {
    SceneObject& pedestal = object(game(), "Postolje");
    SceneObject& stand = object(game(), "Doll stand");
    Vec3 up = pedestal.transformDirection({0, 0, 1});
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
    EXPECT_NEAR(stand.up().y, 1.0f, 1e-5f);
    // The model faces -z; in the world she faces the doll camera, which looks along -z.
    Vec3 facing = stand.transformDirection({0, 0, -1});
    EXPECT_NEAR(glm::dot(facing, -dollCamera().object().forward()), 1.0f, 1e-5f);

    pedestal.rotate({0, 0, 1}, 40.0f);
    EXPECT_NEAR(stand.up().y, 1.0f, 1e-5f);
}

TEST_F(DollWorld, TheStartViewShowsTheWholeDollOnHerPedestal) {
    Camera& camera = dollCamera();
    Bounds doll = object(game(), "DevojkaHolder").getComponent<BoxCollider>()->bounds();
    for (Vec3 corner : {doll.min(), doll.max(), Vec3(doll.min().x, doll.max().y, doll.min().z),
                        object(game(), "Postolje").transformPoint({0, 0, 0.2f})}) {
        Vec3 screen = camera.worldToScreenPoint(corner);
        EXPECT_GT(screen.x, 0.0f);
        EXPECT_LT(screen.x, 1920.0f);
        EXPECT_GT(screen.y, 0.0f);
        EXPECT_LT(screen.y, 1080.0f);
    }
}

TEST_F(DollWorld, EachSlotsCameraPositionFramesItsPart) {
    Camera& camera = dollCamera();
    SceneObject& holder = object(game(), "holder kamere");
    for (const SlotView& view : kSlotViews) {
        SCOPED_TRACE(view.slot);
        // The glide ends 0.1 below the stored row.
        holder.setPosition(view.target - Vec3(0, 0.1f, 0));
        Vec3 part = view.slot == 4 ? object(game(), "HolderTorbicaRuka").position() : onDoll(view.height);
        Vec3 screen = camera.worldToScreenPoint(part);
        EXPECT_GT(screen.z, 0.0f) << "in front of the camera";
        EXPECT_NEAR(screen.x, 960.0f, 0.3f * 1920.0f);
        EXPECT_NEAR(screen.y, 540.0f, 0.3f * 1080.0f);
        // Close enough that the part fills the view: the whole doll does not fit.
        EXPECT_GT(camera.worldToScreenPoint(onDoll(1.75f, 0)).y - camera.worldToScreenPoint(onDoll(0, 0)).y,
                  1080.0f);
    }
}

TEST_F(DollWorld, TheBagHoldersSitAtTheRightHandAndShoulder) {
    Vec3 hand =
        object(game(), "Doll stand").inverseTransformPoint(object(game(), "HolderTorbicaRuka").position());
    Vec3 shoulder =
        object(game(), "Doll stand").inverseTransformPoint(object(game(), "HolderTorbicaRame").position());
    EXPECT_NEAR(hand.y, 0.8f, 0.1f);
    EXPECT_NEAR(shoulder.y, 1.38f, 0.1f);
    EXPECT_LT(hand.x, 0.0f);  // her right, as she faces -z in the model
    EXPECT_LT(shoulder.x, 0.0f);
}

TEST_F(DollWorld, TheDollAndHerSceneGarmentsAreInPlace) {
    // Needs the model generator's output.
    SceneObject* doll = game().scene().findIncludingInactive("Devojka_Telo_Smooth_Renamed");
    ASSERT_NE(doll, nullptr) << "no doll: has the model generator run?";
    EXPECT_EQ(doll->parent(), &object(game(), "Doll stand"));
    for (const char* part :
         {"Glava", "Grudi_Gore", "1_GEO_Odeca_Kosa01", "1_GEO_Odeca_Majica01", "1_GEO_Odeca_Pantalone01"})
        EXPECT_NE(doll->findChild(part), nullptr) << part;
    for (const char* slot : {"empty3", "empty4", "empty5", "empty6", "empty7", "empty8"})
        EXPECT_NE(doll->findChild(slot), nullptr) << slot;

    // The model itself: each slot's camera position shows the body part it is about.
    Camera& camera = dollCamera();
    SceneObject& holder = object(game(), "holder kamere");
    for (const SlotView& view : kSlotViews) {
        SCOPED_TRACE(view.body);
        SceneObject* part = doll->findChild(view.body);
        ASSERT_NE(part, nullptr);
        auto* renderer = part->getComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        holder.setPosition(view.target - Vec3(0, 0.1f, 0));
        Vec3 screen = camera.worldToScreenPoint(renderer->bounds().center);
        EXPECT_NEAR(screen.x, 960.0f, 0.3f * 1920.0f);
        EXPECT_NEAR(screen.y, 540.0f, 0.35f * 1080.0f);
    }
}

}  // namespace
}  // namespace atelier::testing
