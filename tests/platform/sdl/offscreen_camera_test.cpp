// One camera drawn into an offscreen picture of its own: the picture has the asked size, shows
// what that camera sees (a lit box, which also draws the shadow map on the way) on its background,
// and nothing of the window: an interface quad another camera draws over the whole screen is not
// in it, and the window's next frame is drawn as before.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include "window_fixture.h"

namespace atelier::testing {
namespace {

constexpr const char* kScene = R"(<scene name="Offscreen">
  <assets>
    <material path="Offscreen/White" shader="Atelier/Lit">
      <color property="_Color" value="1 1 1 1"/>
    </material>
    <material path="Offscreen/Red" shader="Atelier/Unlit">
      <color property="_Color" value="1 0 0 1"/>
    </material>
  </assets>
  <object name="Doll camera" position="0 0 -6">
    <Camera fieldOfView="40" depth="0" cullingMask="1" clearFlags="color" background="0 0 1 1"/>
  </object>
  <object name="Interface camera" position="0 0 -10">
    <Camera projection="orthographic" orthographicSize="5" depth="1" cullingMask="32" clearFlags="depth"/>
  </object>
  <object name="Box" rotation="25 35 0" scale="1.5 1.5 1.5">
    <MeshRenderer mesh="Builtin/Cube" material="Offscreen/White"/>
  </object>
  <object name="Cover" layer="5" scale="40 40 1">
    <MeshRenderer mesh="Builtin/Quad" material="Offscreen/Red"/>
  </object>
</scene>)";

bool isRed(Rgb p) {
    return p.r > 200 && p.g < 60 && p.b < 60;
}

TEST(OffscreenCamera, APictureOfOneCameraShowsItsSceneAndNothingOfTheWindow) {
    WindowScene window({320, 240});
    ASSERT_TRUE(window.ready()) << "no OpenGL 3.3 core context: " << window.error();
    ASSERT_TRUE(window.loadText(kScene));
    const Image before = window.frame();
    ASSERT_TRUE(isRed(pixelAt(before, 160, 120))) << "the interface quad covers the window";

    auto* camera = window.engine().scene().find("Doll camera")->getComponent<Camera>();
    std::unique_ptr<ScreenCapture> read = window.platform().drawCameraLater(
        window.engine().scene(), *camera, camera->worldToCamera(), {64, 96});
    ASSERT_TRUE(read);
    for (int frame = 0; frame < 100 && !read->ready(); ++frame)
        window.frame();
    std::optional<Image> picture = read->take();
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 64);
    ASSERT_EQ(picture->height, 96);
    ASSERT_EQ(picture->channels, 3);

    const Rgb corner = pixelAt(*picture, 1, 1);
    EXPECT_EQ(corner.r, 0);
    EXPECT_EQ(corner.b, 255) << "the camera's own background";
    const Rgb middle = pixelAt(*picture, 32, 48);
    EXPECT_GT(middle.r, 60) << "the lit box";
    EXPECT_GT(middle.g, 60) << "the lit box";
    EXPECT_EQ(countPixels(*picture, 0, 0, 64, 96, [](Rgb p) { return isRed(p); }), 0)
        << "nothing of the interface camera";

    const Image after = window.frame();
    EXPECT_TRUE(after.pixels == before.pixels) << "the window's frames are not touched";
}

}  // namespace
}  // namespace atelier::testing
