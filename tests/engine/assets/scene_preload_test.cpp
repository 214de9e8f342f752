// A scene's pictures, fonts and models read on worker threads before the scene loads: the scene's
// and its fragments' material pictures, the pictures and fonts its components name and the models
// placed anywhere below it reach the library's cache; what does not read is left for the plain load, which
// logs the file and the reason once.
#include "engine/assets/scene_preload.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/asset_library.h"
#include "engine/scene/font_asset.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/texture.h"
#include "library_fixture.h"

namespace atelier {
namespace {

class ScenePreloadTest : public testing::LibraryTest {
protected:
    void SetUp() override {
        write("Scenes/Main.scene.xml", R"(<scene name="Main">
  <assets>
    <material path="Mat/Panel" shader="Atelier/Unlit"><texture property="_MainTex" path="UI/Panel"/></material>
    <material path="Mat/Bad" shader="Atelier/Unlit"><texture property="_MainTex" path="UI/Broken"/></material>
  </assets>
  <instance template="Scene/World"/>
</scene>)");
        write("Scene/World.object.xml", R"(<fragment>
  <assets>
    <material path="Mat/Floor" shader="Atelier/Unlit"><texture property="_MainTex" path="UI/Floor"/></material>
  </assets>
  <object name="World">
    <SpriteRenderer sprite="UI/Flag"/>
    <TextLabel text="Play" font="Fonts/Label"/>
    <LanguageManager regularFont="Fonts/Label" koreanFont="Fonts/Label@ko"/>
    <instance template="FBX/Torba10"/>
    <instance template="Scene/World"/>
  </object>
</fragment>)");
        writePng("UI/Panel.png", 3);
        writePng("UI/Floor.png", 5);
        writePng("UI/Flag.png", 7);
        copy("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "Fonts/Label.ttf");
        write("Fonts/Label.font.xml", R"(<font pixelSize="20"><face file="Label.ttf"/></font>)");
        write("UI/Broken.png", "not a picture");
        copy(testing::sourceDir() / "tests/engine/assets/fixtures/Torba10.glb", "FBX/Torba10.glb");
    }
};

TEST_F(ScenePreloadTest, PicturesAndModelsOfTheSceneAndItsFragmentsReachTheCache) {
    ScenePreload preload(dir / "Scenes/Main.scene.xml", dir.path());
    preload.finish(library);
    // From the cache now: the files can go.
    for (const char* file :
         {"UI/Panel.png", "UI/Floor.png", "FBX/Torba10.glb", "Fonts/Label.font.xml", "Fonts/Label.ttf"})
        std::filesystem::remove(dir / file);
    writePng("UI/Flag.png", 2);  // a sprite's file is still looked for, its picture comes cached

    auto panel = library.texture("UI/Panel");
    auto floor = library.texture("UI/Floor");
    ASSERT_TRUE(panel);
    ASSERT_TRUE(floor);
    EXPECT_EQ(panel->width(), 3);
    EXPECT_EQ(floor->width(), 5);
    auto model = library.templateObject("FBX/Torba10");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->name(), "Torba10");
    auto flag = library.sprite("UI/Flag");
    ASSERT_TRUE(flag && flag->texture);
    EXPECT_EQ(flag->texture->width(), 7);
    auto label = library.font("Fonts/Label");
    ASSERT_TRUE(label && label->faces);
    EXPECT_EQ(label->name, "Label");
    EXPECT_EQ(library.font("Fonts/Label@ko"), label);  // no regional face: the font itself
    EXPECT_TRUE(log.warnings().empty()) << log.warnings().front();
}

TEST_F(ScenePreloadTest, APictureThatDoesNotReadIsLoggedOnceWhenTheSceneAsksForIt) {
    ScenePreload preload(dir / "Scenes/Main.scene.xml", dir.path());
    preload.finish(library);
    EXPECT_TRUE(log.warnings().empty()) << log.warnings().front();
    EXPECT_FALSE(library.texture("UI/Broken"));
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_TRUE(warned("Broken.png")) << log.warnings()[0];
}

TEST_F(ScenePreloadTest, AMissingSceneFilePreloadsNothing) {
    ScenePreload preload(dir / "Scenes/None.scene.xml", dir.path());
    preload.finish(library);
    preload.finish(library);  // a second call does nothing
    EXPECT_EQ(library.cachedCount(), 0u);
    EXPECT_TRUE(log.warnings().empty()) << log.warnings().front();
}

}  // namespace
}  // namespace atelier
