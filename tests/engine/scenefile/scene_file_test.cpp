// Scene files: registered types made by name with their fields, references resolved across the
// file, unknown names logged and skipped, and creation steps all before the first frame.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/anim/animation_clip.h"
#include "engine/assets/asset_library.h"
#include "engine/core/log.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/material.h"
#include "engine/scene/renderer.h"
#include "engine/scene/type_registry.h"
#include "engine/scenefile/scene_file.h"
#include "quiet_platform.h"
#include "support/temp_dir.h"

namespace atelier {
namespace {

// Loads scenes from text and checks the objects, fields, references and warnings that come out.
// Holder has a field of each kind under test and notes in creationOrder when it wakes. The fixture
// registers the types, gathers warnings through a log sink and gives the engine an asset library.
// The instance tests build on it with a temporary library of their own, filled before the scene
// that uses it is loaded.
std::vector<std::string> creationOrder;

class Holder final : public ComponentBase<Holder> {
public:
    int count = 0;
    float speed = 0;
    std::string label;
    bool vertical = false;
    Vec3 offset{0};
    SceneObject* target = nullptr;
    Camera* view = nullptr;
    std::vector<SceneObject*> slots;
    bool foundTargetOnAwake = false;

protected:
    void awake() override {
        creationOrder.push_back(object().name());
        // True when the reference was already set and the object standing last in the file already
        // existed, which holds if waking waits for the whole file.
        foundTargetOnAwake = target && scene().find("Far away") != nullptr;
    }
};

class SceneFileTest : public ::testing::Test {
protected:
    // Runs once for each suite, and the instance suite inherits it. In one process the same names
    // are therefore registered twice, and the registry has to accept that.
    static void SetUpTestSuite() {
        registerEngineTypes();
        TypeRegistry::global()
            .add<Holder>("Holder")
            .field("count", &Holder::count)
            .field("speed", &Holder::speed)
            .field("label", &Holder::label)
            .field("vertical", &Holder::vertical)
            .field("offset", &Holder::offset)
            .field("target", &Holder::target)
            .field("view", &Holder::view)
            .field("slots", &Holder::slots);
    }
    void SetUp() override {
        creationOrder.clear();
        // Keeps warnings and anything more severe, so a test can count them exactly. The sink
        // holds a pointer to this fixture and has to be removed before the fixture goes.
        sink = log::addSink([this](log::Level level, std::string_view line) {
            if (level >= log::Level::Warn) warnings.emplace_back(line);
        });
        engine.setAssets(&assets);
    }
    void TearDown() override { log::removeSink(sink); }

    ::atelier::testing::TempDir data;
    ::atelier::testing::QuietPlatform platform;
    // Members are built in the order they stand in: the engine's constructor takes the platform,
    // the clock and the data path, so those come before it.
    FakeClock clock;
    AssetLibrary assets{::atelier::testing::sourceDir() / "assets/Resources"};
    Engine engine{platform, clock, Paths{{}, {}, data.path()}};
    std::vector<std::string> warnings;
    int sink = 0;
};

TEST_F(SceneFileTest, BuildsObjectsComponentsFieldsAndReferences) {
    ASSERT_TRUE(loadSceneText(engine, R"(
<scene>
  <object name="Main Camera" position="0 0 -10" layer="UI">
    <Camera projection="orthographic" orthographicSize="5" cullingMask="-273"/>
    <component type="Holder" count="7" speed="0.5" label="Share photo!" vertical="true" offset="1 2 3"
               target="Doll/Glava" view="Main Camera">
      <field name="slots"><item ref="Doll/Glava"/><item ref="#far"/><item ref=""/></field>
    </component>
  </object>
  <object name="Doll" rotation="0 90 0">
    <object name="Glava" position="0 1.6 0" active="false">
      <BoxCollider size="0.3 0.3 0.3" enabled="false"/>
    </object>
  </object>
  <object name="Far away" id="far" layer="8"><Holder/></object>
</scene>)",
                              "inline"));
    Scene& scene = engine.scene();
    SceneObject* camera = scene.find("Main Camera");
    ASSERT_NE(camera, nullptr);
    // A layer can be given by name or by number: "UI" is layer 5, and "Far away" below uses 8
    // directly.
    EXPECT_EQ(camera->layer(), 5);
    auto* holder = camera->getComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->count, 7);
    EXPECT_EQ(holder->speed, 0.5f);
    EXPECT_EQ(holder->label, "Share photo!");
    EXPECT_TRUE(holder->vertical);
    EXPECT_EQ(holder->offset, Vec3(1, 2, 3));
    // Glava is inactive, so the plain find() would not see it.
    SceneObject* glava = scene.findIncludingInactive("Glava");
    // The path names an object that stands later in the file, so references can be resolved only
    // after all objects are made.
    EXPECT_EQ(holder->target, glava);
    // For a field that points to a component, the reference names the object and the component of
    // that type is taken from it.
    EXPECT_EQ(holder->view, camera->getComponent<Camera>());
    // The first item is found by path and the second by its id. The third stays in the list as
    // null, so later items would keep their index.
    EXPECT_EQ(holder->slots, (std::vector<SceneObject*>{glava, scene.find("Far away"), nullptr}));
    EXPECT_FALSE(glava->getComponent<BoxCollider>()->enabled());
    EXPECT_EQ(camera->getComponent<Camera>()->cullingMask, -273);
    EXPECT_TRUE(holder->foundTargetOnAwake) << "creation steps run once every object is in place";
    // Document order, counting the objects that carry a Holder; Doll and Glava have none.
    EXPECT_EQ(creationOrder, (std::vector<std::string>{"Main Camera", "Far away"}));
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(SceneFileTest, UnknownTypesFieldsAndReferencesAreLoggedAndSkipped) {
    // Mistakes inside a well-formed scene do not make the load fail: each is logged, and the rest
    // of the object is still built.
    ASSERT_TRUE(loadSceneText(engine, R"(
<scene>
  <object name="A">
    <NoSuchComponent/>
    <Holder count="many" nonsense="1" target="Nowhere/At all"/>
    <BoxCollider size="1 1"/>
  </object>
</scene>)",
                              "broken.scene.xml"));
    SceneObject* a = engine.scene().find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a->getComponent<Holder>(), nullptr);
    EXPECT_EQ(a->getComponent<Holder>()->target, nullptr);
    // One each for the unknown component, the count that is no number, the unknown field, the
    // target that is not found and the size with two numbers instead of three.
    EXPECT_EQ(warnings.size(), 5u);
    for (const std::string& w : warnings)
        EXPECT_NE(w.find("broken.scene.xml:"), std::string::npos) << w;
}

TEST_F(SceneFileTest, MalformedXmlFailsWithoutTouchingTheRunningScene) {
    engine.scene().createObject("kept");
    // The first text is broken XML, the second is sound XML with the wrong root. Both have to be
    // refused before any running object is removed.
    EXPECT_FALSE(loadSceneText(engine, "<scene><object name='x'></scene>", "bad.xml"));
    EXPECT_FALSE(loadSceneText(engine, "<notascene/>", "other.xml"));
    EXPECT_NE(engine.scene().find("kept"), nullptr);
}

TEST_F(SceneFileTest, LoadingReplacesObjectsExceptThoseThatSurvive) {
    ASSERT_TRUE(loadSceneText(
        engine, R"(<scene><object name="Old"/><object name="Manager" survivesSceneLoad="true"/></scene>)",
        "first"));
    // The second load clears away "Old" but leaves "Manager", whose mark was set by the first
    // file.
    ASSERT_TRUE(loadSceneText(engine, R"(<scene><object name="New"/></scene>)", "second"));
    EXPECT_EQ(engine.scene().find("Old"), nullptr);
    EXPECT_NE(engine.scene().find("Manager"), nullptr);
    EXPECT_NE(engine.scene().find("New"), nullptr);
}

TEST_F(SceneFileTest, InlineAssetsAreFoundUnderTheirPath) {
    ASSERT_TRUE(loadSceneText(engine, R"(
<scene>
  <assets>
    <material path="Scene/Red" shader="Atelier/Lit"><color property="_Color" value="1 0 0 1"/></material>
    <clip path="Scene/Open" name="Open" length="0.5"><curve property="localPosition.y"><key t="0" v="0"/></curve></clip>
    <sound path="Scene/Click"/>
  </assets>
  <object name="Box"><MeshRenderer mesh="Builtin/Cube" material="Scene/Red"/></object>
</scene>)",
                              "inline-assets"));
    auto red = assets.material("Scene/Red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->mainColor(), (Color{1, 0, 0, 1}));
    // The same material object, not an equal copy, so a change to the shared one shows on the box.
    EXPECT_EQ(engine.scene().find("Box")->getComponent<MeshRenderer>()->sharedMaterial(0), red);
    ASSERT_TRUE(assets.clip("Scene/Open"));
    EXPECT_FLOAT_EQ(assets.clip("Scene/Open")->length, 0.5f);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("inline-assets:6: asset 'Scene/Click': unknown asset <sound>"),
              std::string::npos)
        << warnings[0];
}

// Templates from the library: a model file, and a scene fragment that copies the model in turn.
class SceneInstanceTest : public SceneFileTest {
protected:
    void SetUp() override {
        // The base sets its own library on the engine, so it has to run before setAssets(&models)
        // below, which replaces it. Directories are made before the files, as neither the copy nor
        // the stream creates them.
        SceneFileTest::SetUp();
        std::filesystem::create_directories(library.path() / "FBX");
        std::filesystem::create_directories(library.path() / "Prefabs");
        std::filesystem::copy_file(
            ::atelier::testing::sourceDir() / "tests/engine/assets/fixtures/Torba10.glb",
            library.path() / "FBX/Torba10.glb");
        write("Prefabs/Stand.object.xml",
              R"(<object name="Stand"><instance template="FBX/Torba10" position="0 1 0"/></object>)");
        // The fragment names itself as a template, so copying it without a stop would never end.
        write("Prefabs/Loop.object.xml",
              R"(<object name="Loop"><instance template="Prefabs/Loop"/></object>)");
        engine.setAssets(&models);
    }
    void write(const std::string& relative, std::string_view text) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before anything reads it.
        std::ofstream(library.path() / relative) << text;
    }

    ::atelier::testing::TempDir library;
    AssetLibrary models{library.path()};
};

TEST_F(SceneInstanceTest, InstancesAreCopiesOfTheTemplate) {
    ASSERT_TRUE(loadSceneText(engine, R"(
<scene>
  <instance template="FBX/Torba10" name="Bag" position="2 0 0"/>
  <object name="Shelf"><instance template="Prefabs/Stand"/></object>
  <instance template="FBX/Absent"/>
</scene>)",
                              "instances"));
    SceneObject* bag = engine.scene().find("Bag");
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->localPosition(), Vec3(2, 0, 0));
    EXPECT_NE(bag->findChild("Strap"), nullptr);
    // The scene gets an object of its own; its name and position were changed on the copy, while
    // the template keeps its name.
    EXPECT_NE(bag, models.templateObject("FBX/Torba10").get());
    EXPECT_EQ(models.templateObject("FBX/Torba10")->name(), "Torba10") << "the template itself is untouched";

    SceneObject* stand = engine.scene().find("Shelf")->findChild("Stand");
    ASSERT_NE(stand, nullptr);
    SceneObject* standBag = stand->findChild("Torba10");
    ASSERT_NE(standBag, nullptr);
    // The position given to the instance inside the fragment is relative to Stand and is kept when
    // Stand is copied in turn.
    EXPECT_EQ(standBag->localPosition(), Vec3(0, 1, 0));
    // Copies share one mesh, even when one of them came by way of the fragment.
    EXPECT_EQ(standBag->getComponent<MeshRenderer>()->mesh, bag->getComponent<MeshRenderer>()->mesh);

    // Ends the test on a wrong count, so that warnings[1] below surely exists.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[1].find("instances:5: no template at 'FBX/Absent'"), std::string::npos) << warnings[1];
}

TEST_F(SceneInstanceTest, AModelsOwnAnimationPlaysOnTheCopy) {
    // Added to the library before the load that first asks for it.
    std::filesystem::copy_file(::atelier::testing::sourceDir() / "tests/engine/assets/fixtures/Majica01.gltf",
                               library.path() / "FBX/Majica01.gltf");
    ASSERT_TRUE(loadSceneText(engine, R"(<scene><instance template="FBX/Majica01"/></scene>)", "animated"));
    SceneObject* left = engine.scene().find("GEO_Majica01_L");
    ASSERT_NE(left, nullptr);
    // The platform reports 1/60 s a frame, so 30 frames are half a second. The limits around the
    // middle are wide, since only being on the way matters here.
    for (int frame = 0; frame < 30; ++frame)
        engine.runFrame();
    EXPECT_LT(left->localPosition().z, -0.5f) << "halfway through the clip";
    EXPECT_GT(left->localPosition().z, -2.5f) << "halfway through the clip";
    // A second more, which takes the clip past its end.
    for (int frame = 0; frame < 60; ++frame)
        engine.runFrame();
    EXPECT_NEAR(left->localPosition().z, -3, 1e-4f) << "the clip's end pose stays";
    const SceneObject* original =
        models.templateObject("FBX/Majica01")->findDescendant("1_GEO_Majica01/GEO_Majica01_L");
    EXPECT_EQ(original->localPosition(), Vec3(0)) << "the template does not move";
}

TEST_F(SceneInstanceTest, AFragmentThatContainsItselfStopsAtTheInnerCopy) {
    ASSERT_TRUE(loadSceneText(engine, R"(<scene><instance template="Prefabs/Loop"/></scene>)", "loop"));
    SceneObject* loop = engine.scene().find("Loop");
    ASSERT_NE(loop, nullptr);
    // The outer copy is made, and the instance inside it is refused with a warning instead of
    // being expanded again.
    EXPECT_EQ(loop->childCount(), 0);
    EXPECT_FALSE(warnings.empty());
}

TEST_F(SceneFileTest, TheDemoSceneLoads) {
    // Reads the real demo file from the source tree, so a change to that file or to the format
    // that no longer fits the other fails here.
    ASSERT_TRUE(loadSceneFile(engine, ::atelier::testing::sourceDir() / "assets/Scenes/Demo.scene.xml"));
    EXPECT_NE(engine.scene().find("Red box"), nullptr);
}

}  // namespace
}  // namespace atelier
