// What lit surfaces take from their normal maps and from the scene's light: flat quads facing the
// camera under the key light from the upper left, one without a normal map, one whose map leans
// the surface to the right (away from the key), one leaning it up (towards the key and the sky),
// one leaning right through its main picture's relief, and one with a leaning map but no tangents; then a
// white cube under the default light and under the SceneLight of a backdrop with a warm key from the right.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/material.h"
#include "engine/scene/mesh.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/texture.h"
#include "window_fixture.h"

namespace atelier::testing {
namespace {

// A map of one normal, leaning along +u (right on these quads) and +v (up) by those amounts.
std::shared_ptr<Texture> leaningMap(float u, float v) {
    const float z = std::sqrt(1 - u * u - v * v);
    const auto byte = [](float c) { return std::uint8_t(std::lround((c * 0.5f + 0.5f) * 255)); };
    return std::make_shared<Texture>("lean", Image::filled(4, 4, 3, byte(u), byte(v), byte(z)));
}

std::shared_ptr<Mesh> quad(bool withTangents) {
    auto mesh = std::make_shared<Mesh>(Mesh::quad());
    if (withTangents) mesh->computeTangents();
    return mesh;
}

std::shared_ptr<Material> grey() {
    auto material = std::make_shared<Material>("Atelier/Lit");
    material->setMainColor(Color{0.6f, 0.6f, 0.6f, 1});
    material->setNumber("_Roughness", 1);
    return material;
}

constexpr const char* kQuads = R"(
<scene name="Quads">
  <object name="Main Camera" position="0 0 -10">
    <Camera projection="orthographic" orthographicSize="5" depth="0" clearFlags="color" background="0 0 0 1"/>
  </object>
  <object name="Flat" position="-5 0 0" scale="2 2 1"><MeshRenderer mesh="Test/Quad" material="Test/Flat"/></object>
  <object name="Away" position="-2.5 0 0" scale="2 2 1"><MeshRenderer mesh="Test/Quad" material="Test/Away"/></object>
  <object name="Up" position="0 0 0" scale="2 2 1"><MeshRenderer mesh="Test/Quad" material="Test/Up"/></object>
  <object name="Relief" position="2.5 0 0" scale="2 2 1"><MeshRenderer mesh="Test/Quad" material="Test/Relief"/></object>
  <object name="NoTangents" position="5 0 0" scale="2 2 1"><MeshRenderer mesh="Test/BareQuad" material="Test/Away"/></object>
</scene>
)";

int lightAt(const Image& picture, float x) {
    const Rgb p = pixelAt(picture, int(160 + x * 24), 120);
    return (p.r + p.g + p.b) / 3;
}

TEST(NormalMaps, LeanTheSurfaceWithinItsTangentFrame) {
    WindowScene window;
    ASSERT_TRUE(window.ready()) << window.error();
    window.assets().add("Test/Quad", quad(true));
    window.assets().add("Test/BareQuad", quad(false));
    window.assets().add("Test/Flat", grey());
    auto away = grey();
    away->setTexture("_BumpMap", leaningMap(0.6f, 0));
    window.assets().add("Test/Away", away);
    auto up = grey();
    up->setTexture("_BumpMap", leaningMap(0, 0.6f));
    window.assets().add("Test/Up", up);
    auto relief = grey();
    auto picture = std::make_shared<Texture>("cloth", Image::filled(4, 4, 4, 255, 255, 255, 255));
    picture->normalMap = leaningMap(0.6f, 0);
    relief->setMainTexture(picture);
    window.assets().add("Test/Relief", relief);
    ASSERT_TRUE(window.loadText(kQuads));
    const Image frame = window.frame();

    const int flat = lightAt(frame, -5), leaningAway = lightAt(frame, -2.5f), leaningUp = lightAt(frame, 0),
              byPicture = lightAt(frame, 2.5f), bare = lightAt(frame, 5);
    EXPECT_LT(leaningAway, flat - 12);
    EXPECT_GT(leaningUp, flat + 10);
    EXPECT_NEAR(byPicture, leaningAway, 2)
        << "the main picture's relief draws like a map of the material's own";
    EXPECT_NEAR(bare, flat, 2) << "without tangents the map has no frame to lean in";
}

constexpr const char* kCube = R"(
<scene name="Cube">
  <object name="Main Camera" position="0 0 -10">
    <Camera projection="orthographic" orthographicSize="5" depth="0" clearFlags="color" background="0 0 0 1"/>
  </object>
  <object name="Ball"><MeshRenderer mesh="Builtin/Cube" material="Test/White"/></object>
  <object name="Sunset backdrop" position="0 0 5" scale="20 20 1">
    <MeshRenderer mesh="Builtin/Quad" material="Test/Backdrop"/>
    <SceneLight keyDirection="0.8 0.2 -0.5" keyColor="1.1 0.6 0.3" skyColor="0.2 0.15 0.1"/>
  </object>
</scene>
)";

TEST(SceneLights, ColourAndTurnTheKeyLight) {
    WindowScene window;
    ASSERT_TRUE(window.ready()) << window.error();
    auto white = grey();
    white->setMainColor(Color{1, 1, 1, 1});
    window.assets().add("Test/White", white);
    window.assets().add("Test/Backdrop", std::make_shared<Material>("Atelier/Unlit"));
    ASSERT_TRUE(window.loadText(kCube));
    SceneObject* ball = window.engine().scene().find("Ball");
    ASSERT_TRUE(ball);
    // A cube turned to show its left and right faces to the camera.
    ball->setLocalRotation(angleAxis(45, Vec3(0, 1, 0)));
    ball->setLocalScale(Vec3(3));
    const Image sunset = window.frame();
    window.engine().scene().find("Sunset backdrop")->setActive(false);
    const Image studio = window.frame();

    const Rgb sunsetLeft = pixelAt(sunset, 160 - 24, 120), sunsetRight = pixelAt(sunset, 160 + 24, 120);
    const Rgb studioLeft = pixelAt(studio, 160 - 24, 120), studioRight = pixelAt(studio, 160 + 24, 120);
    EXPECT_GT(sunsetRight.r, sunsetLeft.r + 30) << "the key comes from the right";
    EXPECT_GT(sunsetRight.r, sunsetRight.b + 40) << "and it is warm";
    EXPECT_GT(studioLeft.g, studioRight.g + 15) << "the studio's key comes from the left";
    EXPECT_LT(std::abs(studioLeft.r - studioLeft.b), 25) << "and it is nearly white";
}

}  // namespace
}  // namespace atelier::testing
