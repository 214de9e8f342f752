// Every object that the game finds by name is in the scene, where the game expects it: on its layer,
// under its parent or at its child position, with the component the game takes from it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/animator.h"
#include "engine/scene/audio.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/physics.h"
#include "engine/scene/renderer.h"
#include "engine/scene/text_label.h"
#include "main_scene.h"
#include "support/temp_dir.h"

namespace atelier::testing {
namespace {

// One loaded main scene is searched for the objects, layers, parents and components that the game
// relies on. The fixture loads it once and the tests share it, so they only read: a change made by
// one would be seen by those that run after it. Most tests walk a table of names; the tile
// template is walked through all its descendants, and the language buttons are derived from the
// XML files on disk. kAny is -1, a value that is no layer, and marks rows whose layer is not
// checked.
constexpr int kAny = -1;
// These are layer numbers, not masks: layer 8 corresponds to the bit 1 << 8 = 256 in a cast's
// mask.
constexpr int kUi = 5;
constexpr int kItemList = 8;
constexpr int kIntro = 9;
constexpr int kLanguages = 11;

// Holds the scene in a static pointer because GoogleTest makes a new fixture object for each test,
// while the suite set-up and tear-down run once around them all.
class SceneObjects : public ::testing::Test {
protected:
    static void SetUpTestSuite() { loaded_ = new LoadedScene(loadMainScene()); }
    static void TearDownTestSuite() {
        delete loaded_;
        loaded_ = nullptr;
    }
    // Valid only between the suite's set-up and tear-down, as it reads through loaded_ without a
    // check.
    HeadlessGame& game() { return *loaded_->game; }
    static LoadedScene* loaded_;
};
LoadedScene* SceneObjects::loaded_ = nullptr;

TEST_F(SceneObjects, EveryObjectTheGameFindsByNameIsThere) {
    struct Case {
        const char* name;
        int layer;
    };
    const Case cases[] = {
        {"Main Camera", kUi},
        {"Main Camera2", kAny},
        {"scroll_Camera", kItemList},
        {"INTRO 1", kIntro},
        {"Camera intro", kIntro},
        {"intro maska", kIntro},
        {"Claim money_2", kUi},
        {"Claim money_0", kUi},
        {"Claim money_1", kUi},
        {"coins collected", kUi},
        {"Kartica pokloni_2", kUi},
        {"Item1", kUi},
        {"Item2", kUi},
        {"Item3", kUi},
        {"Kartica pokloni_0", kUi},
        {"textGore", kUi},
        {"textDole", kUi},
        {"Blic", kUi},
        {"LanguageManager", kLanguages},
        {"Jezici slajder", kLanguages},
        {"FacebookManager", kAny},
        {"GetJarReciverManager", kAny},
        {"TellmaroCMS", kAny},
        {"Money", kUi},
        {"HolderTorbicaRame", kAny},
        {"HolderTorbicaRuka", kAny},
        {"PhoneCamera", kAny},
        {"okvir slike", kUi},
        {"SLIKA textura", kUi},
        {"OkvirSlikeClose", kUi},
        {"Share IKONE", kUi},
        {"Share windows", kUi},
        {"ScreenShotClose", kUi},
        {"ScreenShot", kUi},
        {"HolderTutorialGesture", kUi},
        {"HolderTextInput", kUi},
        {"Reset dugmici", kUi},
        {"Free coins holder", kUi},
        {"Free coins dugme", kUi},
        {"Free coins tekst", kUi},
        {"holderLeftMeni", kUi},
        {"DUGMICI dressup malecki_18", kUi},
        {"Plane005", kUi},
        {"Plane016", kUi},
        {"InApp", kUi},
        {"InAppGet_Button1", kUi},
        {"Pozadina dugme1", kUi},
        {"Pozadina dugme002", kUi},
        {"Pozadina dugme003", kUi},
        {"CameraPlay", kUi},
        {"Interfejs splash ekran_3", kUi},
        {"Interfejs splash ekran_6", kUi},
        {"ShareButton", kUi},
        {"LikeFacebook", kUi},
        {"GetTastature", kUi},
        {"ShareClose", kUi},
        {"Back", kUi},
        {"Interfejs splash ekran_1", kIntro},
        {"Play", kIntro},
        {"Interfejs splash ekran_face", kIntro},
        {"ButtonLanguage", kIntro},
        {"ImeJezikaZastava", kIntro},
        {"Collect", kUi},
        {"Plusici", kUi},
        {"zastita", kItemList},
        {"Postolje", kAny},
        {"holder kamere", kAny},
        {"HolderPozadine", kAny},
        {"DevojkaHolder", kAny},
        {"SystemMessaging", kUi},
        {"SoundClick", kAny},
        {"SoundShutter", kAny},
        {"SoundStars", kAny},
        {"SoundBuy", kAny},
        {"SoundPopout", kAny},
        {"SoundPoeni", kAny},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& found = object(game(), c.name);
        // Rows with kAny still prove that the object is there; they just leave its layer free.
        if (c.layer != kAny) {
            EXPECT_EQ(found.layer(), c.layer);
        }
    }
}

// Uses find instead of the object helper, because an object that is present but inactive has to
// fail here. It also needs the shared scene as loaded: a test of this suite that hid one of these
// objects could break it.
TEST_F(SceneObjects, ObjectsFoundAtStartUpAreActiveWhenTheSceneLoads) {
    // Looked up by name (active objects only) before the game hides any of them.
    for (const char* name : {"HolderTorbicaRame",
                             "HolderTorbicaRuka",
                             "PhoneCamera",
                             "INTRO 1",
                             "HolderTextInput",
                             "okvir slike",
                             "Share IKONE",
                             "Share windows",
                             "Reset dugmici",
                             "HolderTutorialGesture",
                             "ScreenShotClose",
                             "ScreenShot",
                             "Free coins holder",
                             "holderLeftMeni",
                             "DUGMICI dressup malecki_18",
                             "Interfejs splash ekran_6",
                             "CameraPlay",
                             "ButtonLanguage",
                             "Claim money_0",
                             "Claim money_1",
                             "coins collected",
                             "Plusici",
                             "Money",
                             "_en",
                             "Jezici slajder",
                             "Interfejs splash ekran_3",
                             "Camera intro"}) {
        EXPECT_NE(game().find(name), nullptr) << name;
    }
}

// Child positions are part of what the scene promises: inserting or reordering children in the
// scene can break lookups by index even when all the names are still there.
TEST_F(SceneObjects, ChildrenSitWhereTheGameCountsThem) {
    SceneObject& reset = object(game(), "Reset dugmici");
    const char* resetButtons[] = {"DUGMICI dressup malecki_11", "DUGMICI dressup malecki_12",
                                  "DUGMICI dressup malecki_13", "DUGMICI dressup malecki_14"};
    // Index and name must agree: child 0 is the button ending in _11 and child 3 the one ending in
    // _14. Adding a child in front would shift them all.
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(reset.child(i), nullptr);
        EXPECT_EQ(reset.child(i)->name(), resetButtons[i]);
        EXPECT_NE(reset.child(i)->getComponent<MeshRenderer>(), nullptr);
    }

    SceneObject& shot = object(game(), "ScreenShot");
    ASSERT_NE(shot.parent(), nullptr);
    ASSERT_NE(shot.parent()->parent(), nullptr);
    // Goes up three levels, so the two nearer parents are asserted first. Comparing addresses
    // proves it is that very object and not another with the same name.
    EXPECT_EQ(shot.parent()->parent()->parent(), &object(game(), "HolderScreenShot"));

    EXPECT_EQ(object(game(), "Share ikone_0").parent(), &object(game(), "Share IKONE"));
    // Being a child is not enough for this icon; it must also be the first one.
    EXPECT_EQ(object(game(), "Share IKONE").child(0)->name(), "Share ikone_0");
    EXPECT_EQ(object(game(), "Share ikone_2").parent(), &object(game(), "Share IKONE"));
    EXPECT_EQ(object(game(), "coinIcon").parent()->name(), "InAppPanel");
    EXPECT_NE(object(game(), "Free coins holder").child(0)->getComponent<AnimationPlayer>(), nullptr);
    EXPECT_NE(object(game(), "SLIKA textura").parent(), nullptr);
    EXPECT_EQ(object(game(), "SLIKA textura").parent()->name(), "okvir slike");
    EXPECT_EQ(object(game(), "OkvirSlikeClose").parent()->name(), "okvir slike");
    EXPECT_EQ(object(game(), "intro maska").parent(), &object(game(), "Camera intro"));
    EXPECT_EQ(object(game(), "Camera intro").parent(), &object(game(), "INTRO 1"));

    // Labels taken as the first child of their button.
    for (const char* button : {"ShareButton", "InAppGet_Button1"}) {
        // The label is reached by position, so a picture or effect placed before it under the
        // button would be taken for the label.
        SceneObject* label = object(game(), button).child(0);
        ASSERT_NE(label, nullptr) << button;
        EXPECT_NE(label->getComponent<TextLabel>(), nullptr) << button;
    }
    EXPECT_NE(object(game(), "HolderTextInput").child(0)->getComponent<TextLabel>(), nullptr);
    // The toast: an animator on the first child, its label on that child's first child.
    SceneObject* toast = object(game(), "SystemMessaging").child(0);
    ASSERT_NE(toast, nullptr);
    ASSERT_NE(toast->getComponent<Animator>(), nullptr);
    // findState gives -1 for an unknown state, so this shows that the toast's controller has the
    // state under exactly this spelling.
    EXPECT_NE(toast->getComponent<Animator>()->controller->findState("SystemMesage"), -1);
    ASSERT_NE(toast->child(0), nullptr);
    EXPECT_NE(toast->child(0)->getComponent<TextLabel>(), nullptr);
    // The chooser's clip on the first child of its first child.
    SceneObject* drop = object(game(), "LanguageManager").child(0)->child(0);
    // The clip is on the grandchild, so putting another level between the chooser and its sliding
    // part breaks this lookup.
    ASSERT_NE(drop, nullptr);
    ASSERT_NE(drop->getComponent<AnimationPlayer>(), nullptr);
    EXPECT_NE(drop->getComponent<AnimationPlayer>()->state("Language ulazi"), nullptr);
}

// Covers the template's named parts first, then all its descendants for layer and press order. A
// part added to the tile is therefore checked by the walk without being listed here.
TEST_F(SceneObjects, TheTileTemplateHasEveryPartOfATile) {
    SceneObject& tile = object(game(), "item template");
    EXPECT_EQ(tile.layer(), kItemList);
    EXPECT_NE(tile.getComponent<BoxCollider>(), nullptr);
    EXPECT_NE(tile.getComponent<MeshRenderer>(), nullptr);
    for (const char* part : {"Cena spustena", "Cena"}) {
        ASSERT_NE(tile.findChild(part), nullptr) << part;
        EXPECT_NE(tile.findChild(part)->getComponent<TextLabel>(), nullptr) << part;
    }
    SceneObject* buy = tile.findChild("BUY");
    ASSERT_NE(buy, nullptr);
    EXPECT_NE(buy->getComponent<MeshRenderer>(), nullptr);
    // Unlike the price labels, which are found by name, the text of BUY is its first child.
    ASSERT_NE(buy->child(0), nullptr);
    EXPECT_NE(buy->child(0)->getComponent<TextLabel>(), nullptr);
    // Both of the button's clips must be on the same player: one is looked up as BUY izlazi and
    // the other as Buy se sklanja.
    auto* clips = buy->getComponent<AnimationPlayer>();
    ASSERT_NE(clips, nullptr);
    EXPECT_NE(clips->state("BUY izlazi"), nullptr);
    EXPECT_NE(clips->state("Buy se sklanja"), nullptr);
    ASSERT_NE(tile.findChild("coins buy"), nullptr);
    EXPECT_NE(tile.findChild("coins buy")->getComponent<ParticleEmitter>(), nullptr);
    EXPECT_NE(tile.findChild("Kartica pokloni_1"), nullptr);
    // Children drawn and cast through the list's camera only; no part of a tile but the tile itself
    // takes presses in front of it.
    std::vector<SceneObject*> all = {&tile};
    // A breadth-first walk: children are appended to the list being walked, and size() is read
    // again on each round, so grandchildren are reached too. It goes by index because push_back
    // may move the storage and would invalidate an iterator.
    for (size_t i = 0; i < all.size(); ++i)
        for (SceneObject* child : all[i]->children())
            all.push_back(child);
    // A smaller z is nearer to the list's camera, so the box's minimum z is the face that a press
    // meets first.
    float tileFront = tile.getComponent<BoxCollider>()->bounds().min().z;
    for (SceneObject* part : all) {
        EXPECT_EQ(part->layer(), kItemList) << part->name();
        // The tile's own front equals tileFront, so the strict comparison below would fail for it.
        if (part == &tile) continue;
        if (auto* box = part->getComponent<BoxCollider>()) {
            // Strictly behind: with the tile's front at 2.0, a part starting at 2.1 passes and one
            // starting at 2.0 fails, since a tie would leave it open which of the two takes the
            // press.
            EXPECT_GT(box->bounds().min().z, tileFront) << part->name();
        }
    }
}

// The files are the source of the list, so adding a language file without its button and name
// label in the scene makes this fail.
TEST_F(SceneObjects, EveryLanguageFileHasItsButtonOnTheLanguagesLayer) {
    int languages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(sourceDir() / "assets/Resources/XML")) {
        std::string file = entry.path().filename().string();
        // Other files in the folder are passed over. What remains has both the prefix and the
        // extension, at least 12 characters, so the subtraction below cannot go under zero.
        if (!file.starts_with("Language") || entry.path().extension() != ".xml") continue;
        // Cuts out what stands between the prefix and the extension, underscore included:
        // Language_en.xml has 15 characters, 15 - 12 = 3 are taken from position 8, and the code
        // is _en.
        std::string code =
            file.substr(std::string("Language").size(), file.size() - std::string("Language.xml").size());
        SCOPED_TRACE(code);
        ++languages;
        // The code is the button's whole name, and the label's name is langName followed by it,
        // such as langName_en.
        SceneObject& button = object(game(), code);
        EXPECT_EQ(button.layer(), kLanguages);
        EXPECT_NE(button.getComponent<SpriteRenderer>(), nullptr);
        EXPECT_NE(button.getComponent<BoxCollider>(), nullptr);
        EXPECT_EQ(button.parent(), &object(game(), "Jezici slajder"));
        EXPECT_NE(object(game(), "langName" + code).getComponent<TextLabel>(), nullptr);
    }
    // Without a lower bound the test would pass when no file matched and the loop checked nothing.
    // More languages than 12 are welcome.
    EXPECT_GE(languages, 12);
}

// A sound object that exists but lacks its AudioSource would pass the lookup by name above, so the
// component is checked here.
TEST_F(SceneObjects, SoundsHaveTheirSources) {
    for (const char* name :
         {"SoundClick", "SoundShutter", "SoundStars", "SoundBuy", "SoundPopout", "SoundPoeni"})
        EXPECT_NE(object(game(), name).getComponent<AudioSource>(), nullptr) << name;
}

// A camera that does not draw a layer would leave its buttons unseen while casts could still hit
// them. Further layers drawn by a camera are not reported.
TEST_F(SceneObjects, CamerasDrawTheLayersTheGameCastsAgainst) {
    struct Case {
        const char* camera;
        int layer;
        bool orthographic;
    };
    // Main Camera2 has two rows because it must draw both layer 0 and layer 4, and it is the one
    // camera here with a perspective view.
    for (Case c : {Case{"Main Camera", kUi, true}, Case{"scroll_Camera", kItemList, true},
                   Case{"Camera intro", kIntro, true}, Case{"LanguageManager", kLanguages, true},
                   Case{"Main Camera2", 0, false}, Case{"Main Camera2", 4, false}}) {
        SCOPED_TRACE(c.camera);
        auto* camera = object(game(), c.camera).getComponent<Camera>();
        ASSERT_NE(camera, nullptr);
        EXPECT_TRUE(camera->drawsLayer(c.layer));
        EXPECT_EQ(camera->orthographic(), c.orthographic);
    }
    // The field of view matters for this camera alone, as the others are orthographic.
    EXPECT_FLOAT_EQ(object(game(), "Main Camera2").getComponent<Camera>()->fieldOfView, 21.5f);
}

}  // namespace
}  // namespace atelier::testing
