// Putting items on the doll through the dress-up controller: the restore at start, every kind of
// layer slot, exclusions between layers, the accessory reset, and the saved outfit across restarts.
#include <gtest/gtest.h>

#include <fstream>

#include "catalogue/game_engine.h"
#include "catalogue/my_player.h"
#include "dressing/hide_part_of_girl.h"
#include "dressing_fixture.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/material.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/renderer.h"
#include "engine/scene/texture.h"
#include "support/log_capture.h"
#include "viewer/rotate_girl.h"

namespace atelier {
namespace {

// Color is an aggregate: inside a test macro its braces would split the arguments.
Color rgba(float r, float g, float b, float a) {
    return Color{r, g, b, a};
}

using testing::dollPart;
using testing::mainClass;
using testing::partShown;
using testing::slotName;
using testing::wear;

// Category positions as wear() takes them, not layer slots: a top is category 0 but goes in slot
// 1, a dress is category 2 but goes in slot 3. Accessories spread over several slots, such as 4
// for a bag and 6 for a hat.
constexpr int kTops = 0, kBottoms = 1, kDresses = 2, kShoes = 3, kAccessories = 4, kFace = 5;

// Each test begins on a new data folder with the default outfit already restored, because SetUp
// waits for the restore to end.
class DressingTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    // Also called inside a test to restart on the same folder. The old game is destroyed before
    // the new one opens the saved files. Scene pointers taken earlier must be looked up again
    // afterwards.
    void start() {
        game.reset();
        game = testing::startDressUp(data.path());
        ASSERT_TRUE(game->loaded());
        ASSERT_TRUE(testing::waitForRestore(*game));
    }

    // Reads the file anew at each call, so it shows what is saved at that moment. The index is the
    // layer slot, and a line "item_P###C" holds position P of category C. A missing file gives an
    // empty list.
    std::vector<std::string> outfitLines() const {
        auto text = files::readText(data.path() / "DressedItem.txt");
        return text ? split(*text, "\n") : std::vector<std::string>{};
    }

    // How many worn items hide this body part. A part shows again when nothing hides it, so a
    // count left too high by a replaced garment would keep it hidden. at() throws for an unknown
    // part.
    int hiders(const std::string& part) const { return HidePartOfGirl::dicPartsGirl->at(part).numOfHide; }

    // An empty `child` means the model's root object. The model, and the child if one is named,
    // must exist in the scene, since neither lookup is tested. material() gives the object's own
    // material, not the shared asset.
    Material* ownMaterial(const std::string& model, const std::string& child) {
        SceneObject* worn = game->scene().findIncludingInactive(model);
        SceneObject* piece = child.empty() ? worn : worn->findChild(child);
        return piece->getComponent<Renderer>()->material();
    }

    // Declared before the game, so it is destroyed after it: the folder outlives the game that
    // writes there.
    testing::TempDir data;
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(DressingTest, FirstStartRestoresTheDefaultOutfitWithSlotZeroEmptied) {
    const auto lines = outfitLines();
    ASSERT_EQ(lines.size(), 13u);  // twelve lines, each ending in a line break
    EXPECT_EQ(lines[0], "null###0");
    EXPECT_EQ(lines[1], "item_0###0");
    EXPECT_EQ(lines[2], "item_0###1");
    EXPECT_EQ(lines[12], "");
    // DamagedOutfitTest sets this same key by hand, to start from the state that a first start
    // leaves behind.
    EXPECT_EQ(game->prefs().getInt("saveTxtDressed000"), 1);
    EXPECT_EQ(MyPlayer::myMoney, 1000);
    EXPECT_EQ(MyPlayer::myUser, "guest");

    EXPECT_EQ(slotName(*game, 1), "1_GEO_Odeca_Majica01");
    EXPECT_EQ(slotName(*game, 2), "1_GEO_Odeca_Pantalone01");
    // The scene's own top and trousers were replaced by the restored copies, each counted once.
    EXPECT_EQ(hiders("Grudi_Gore"), 1);
    EXPECT_EQ(hiders("Kukovi_Guza"), 1);
    EXPECT_FALSE(partShown(*game, "Grudi_Gore"));
    EXPECT_TRUE(partShown(*game, "Glava"));
    EXPECT_TRUE(partShown(*game, "Noga_Stopalo_Levo"));
}

TEST_F(DressingTest, TheRestoreMovesNoCameraAndEmitsNoParticles) {
    for (SceneObject* emitter : mainClass(*game).listParticles)
        EXPECT_EQ(emitter->getComponent<ParticleEmitter>()->particleCount(), 0);
    // This local hides the fixture's start() for the rest of the test.
    const Vec3 start = mainClass(*game).rotationScript->Target();

    wear(*game, kTops, 1);
    auto& particles = mainClass(*game).listParticles;
    EXPECT_EQ(particles[1]->getComponent<ParticleEmitter>()->particleCount(), 30);
    EXPECT_EQ(particles[0]->getComponent<ParticleEmitter>()->particleCount(), 30);
    EXPECT_EQ(particles[2]->getComponent<ParticleEmitter>()->particleCount(), 0);
    // Checked apart from the next line, which would also hold if the camera had stood at that
    // target from the beginning.
    EXPECT_NE(mainClass(*game).rotationScript->Target(), start);
    EXPECT_EQ(mainClass(*game).rotationScript->Target(), Parser::getCameraVector(1));
}

TEST_F(DressingTest, ASecondStartFindsTheDollDressedAsBefore) {
    wear(*game, kBottoms, 1);
    wear(*game, kAccessories, 2);
    wear(*game, kFace, 2);
    // Position 1 of category 1, saved in slot 2; the next line is position 2 of category 4, saved
    // in slot 6.
    EXPECT_EQ(outfitLines()[2], "item_1###1");
    EXPECT_EQ(outfitLines()[6], "item_2###4");

    start();
    EXPECT_EQ(slotName(*game, 2), "1_GEO_Odeca_Suknja01");
    EXPECT_EQ(slotName(*game, 6), "1_GEO_Sesir01");
    EXPECT_EQ(hiders("Kukovi_Guza"), 1);
    // The skirt leaves the thigh visible, unlike the default trousers, so this also tells the two
    // bottoms apart.
    EXPECT_TRUE(partShown(*game, "Noga_Butina_Levo_Gore"));
    EXPECT_EQ(outfitLines()[0], "null###0");
    // The face pick is checked by the skin tone it sets, the same values as in
    // FaceAndSkinItemsChangeTheDollsSharedMaterials.
    EXPECT_EQ(mainClass(*game).matTelo->mainColor(), rgba(0.6f, 0.4f, 0.3f, 1));
}

TEST_F(DressingTest, AFullBodyItemTakesOffBothHalvesAndATopBringsTheTrousersBack) {
    wear(*game, kDresses, 0);
    EXPECT_FALSE(game->scene().findIncludingInactive("1_GEO_Odeca_Majica01")->activeSelf());
    EXPECT_FALSE(game->scene().findIncludingInactive("1_GEO_Odeca_Pantalone01")->activeSelf());
    EXPECT_TRUE(partShown(*game, "Noga_Butina_Levo_Gore"));
    // Still 1, not 2: the top gave up its hold on the part when the dress took its own. The same
    // goes for the trousers on the next line.
    EXPECT_EQ(hiders("Grudi_Gore"), 1);
    EXPECT_EQ(hiders("Kukovi_Guza"), 1);
    EXPECT_EQ(outfitLines()[1], "item_0###0");  // taken off, not emptied
    EXPECT_EQ(outfitLines()[3], "item_0###2");

    // The top takes slot 1 and pushes the dress out of slot 3. Slot 2 still had its trousers
    // saved, so they come back without being picked again.
    wear(*game, kTops, 1);
    EXPECT_FALSE(game->scene().findIncludingInactive("1_GEO_Odeca_Haljina01")->activeSelf());
    EXPECT_TRUE(game->scene().findIncludingInactive("1_GEO_Odeca_Pantalone01")->activeSelf());
    // Unlike the halves under a dress, the dress itself is emptied from the saved outfit, so a
    // restart does not bring it back.
    EXPECT_EQ(outfitLines()[3], "null###0");
    EXPECT_FALSE(partShown(*game, "Noga_Butina_Levo_Gore"));
    EXPECT_EQ(hiders("Kukovi_Guza"), 1);
    EXPECT_EQ(hiders("Grudi_Gore"), 1);
}

TEST_F(DressingTest, BagsGoOnTheHolderTheirNameCodeNames) {
    struct Case {
        int position;
        const char* model;
        const char* holder;
    };
    // The order matters: both bags use slot 4, so the second replaces the first, and the check
    // after the loop relies on that.
    for (Case c :
         {Case{0, "1_GEO_Torba10", "HolderTorbicaRame"}, Case{1, "1_GEO_Torba03", "HolderTorbicaRuka"}}) {
        SCOPED_TRACE(c.model);
        wear(*game, kAccessories, c.position);
        SceneObject* bag = game->scene().find(c.model);
        ASSERT_NE(bag, nullptr);
        EXPECT_EQ(bag->parent()->name(), c.holder);
        EXPECT_EQ(bag->localScale(), Vec3(0.38f));
        EXPECT_EQ(slotName(*game, 4), c.model);
    }
    EXPECT_EQ(game->scene().findIncludingInactive("1_GEO_Torba10"), nullptr);  // replaced, destroyed
}

TEST_F(DressingTest, GarmentsAreTintedOnTheirOwnMaterial) {
    wear(*game, kTops, 1);
    Material* top = ownMaterial("1_GEO_Odeca_Majica02", "GEO_Odeca_Majica02");
    // The item sets red, green and blue only. The alpha of 0.7 is the one that
    // Materials/ClothDecal has, as the check of the shared asset below shows.
    EXPECT_EQ(top->mainColor(), rgba(1, 0.5f, 0.5f, 0.7f));
    EXPECT_EQ(top->color("_DecalColor"), rgba(0.2f, 0.3f, 0.4f, 0.25f));
    EXPECT_EQ(top->mainTextureScale(), Vec2(2));
    // Without this, two failed lookups would compare equal as null and the next check would pass.
    ASSERT_NE(top->mainTexture(), nullptr);
    EXPECT_EQ(top->mainTexture(), game->assets().texture("GenTextures/Stripes"));
    // The shared asset is untouched.
    EXPECT_EQ(game->assets().material("Materials/ClothDecal")->mainColor(), rgba(1, 1, 1, 0.7f));

    wear(*game, kShoes, 0);
    // A pair of shoes is one model with a left and a right child, each with its own renderer, so
    // the tint has to reach both.
    Material* left = ownMaterial("1_GEO_Cipele01", "GEO_Cipele01_L");
    Material* right = ownMaterial("1_GEO_Cipele01", "GEO_Cipele01_R");
    EXPECT_EQ(left->mainColor(), rgba(0.1f, 0.2f, 0.3f, 0.8f));
    EXPECT_EQ(right->mainColor(), left->mainColor());
    EXPECT_EQ(right->color("_DecalColor"), left->color("_DecalColor"));
    EXPECT_EQ(left->mainTexture(), nullptr);
    EXPECT_FALSE(partShown(*game, "Noga_Stopalo_Levo"));
}

TEST_F(DressingTest, FaceAndSkinItemsChangeTheDollsSharedMaterials) {
    MainClass& main = mainClass(*game);
    wear(*game, kFace, 0);
    EXPECT_EQ(main.matGlava->texture("_DecalTex"), game->assets().texture("SminkaTexture/Rose"));
    wear(*game, kFace, 1);
    EXPECT_EQ(main.matOci->mainTexture(), game->assets().texture("SminkaTexture/BlueEyes"));
    wear(*game, kFace, 2);
    EXPECT_EQ(main.matTelo->mainColor(), rgba(0.6f, 0.4f, 0.3f, 1));
    EXPECT_EQ(main.matGlava->mainColor(), rgba(0.6f, 0.4f, 0.3f, 1));
    {
        testing::LogCapture log;
        wear(*game, kFace, 3);
    }
    // The Rose decal from item 0 does not stay on: item 3 leaves the head without one.
    EXPECT_EQ(main.matGlava->texture("_DecalTex"), nullptr);
    // Shared: every part that uses the skin shows the tone.
    EXPECT_EQ(dollPart(*game, "Grudi_Gore")->getComponent<Renderer>()->sharedMaterial()->mainColor(),
              rgba(0.6f, 0.4f, 0.3f, 1));
}

TEST_F(DressingTest, AMissingModelKeepsTheSlotsOldObject) {
    testing::LogCapture log;
    wear(*game, kAccessories, 3);
    // "empty7" is the placeholder of a slot with nothing on. The size check below shows that the
    // failed load neither added nor dropped an entry.
    EXPECT_EQ(slotName(*game, 7), "empty7");
    EXPECT_EQ(mainClass(*game).listSceneObject.size(), 9u);
    bool logged = false;
    // Looks for the text in any warning, since others may be logged as well. The wording is
    // matched literally and must change together with the controller's message.
    for (const auto& line : log.warnings())
        logged = logged || line.find("FBX/1_GEO_Nema01 ne posoji u resursima") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(DressingTest, TheAccessoryResetEmptiesItsSlotAndHidesItsButton) {
    SceneObject* panel = game->scene().findIncludingInactive("Reset dugmici");
    EXPECT_FALSE(panel->activeSelf());  // after the restore
    // Reads the renderer's enabled flag, which can be checked even while the panel itself is
    // inactive. The lambda holds the panel of this game, so it must not be used after start().
    auto buttonShown = [&](int child) { return panel->child(child)->getComponent<Renderer>()->enabled(); };
    EXPECT_FALSE(buttonShown(2));

    wear(*game, kAccessories, 2);
    EXPECT_TRUE(buttonShown(2));
    // Three numberings meet here: the argument 13 clears slot 6, whose button is child 2 of the
    // panel.
    mainClass(*game).ResetAccessory(13);
    EXPECT_FALSE(buttonShown(2));
    EXPECT_FALSE(game->scene().findIncludingInactive("1_GEO_Sesir01")->activeSelf());
    EXPECT_EQ(outfitLines()[6], "null###0");

    start();
    EXPECT_EQ(slotName(*game, 6), "empty6");
}

// A damaged outfit never stalls the start-up: what cannot be read is an empty slot.
TEST(DamagedOutfitTest, TheRestoreEndsAndTheGoodEntriesAreWorn) {
    // The expected object names in slots 1 and 2 after the restore. This is a plain TEST because
    // the outfit file must be in place before the game first starts, which the fixture's SetUp
    // would not allow.
    struct Case {
        const char* name;
        std::string text;
        const char* slot1;
        const char* slot2;
    };
    // Slots 0 and 1. Item 1 in slot 1 is not the default top, so Majica02 there shows that the
    // good line was really read. Most cases then damage the line of slot 2, and `rest` adds nine
    // empty slots: 2 + 1 + 9 = 12 lines.
    const std::string good = "null###0\nitem_1###0\n";
    const std::string rest =
        "null###0\nnull###0\nnull###0\nnull###0\nnull###0\nnull###0\nnull###0\nnull###0\nnull###0\n";
    for (const Case& c : {
             Case{"no separator", good + "item_1 1\n" + rest, "1_GEO_Odeca_Majica02",
                  "1_GEO_Odeca_Pantalone01"},
             Case{"category not a number", good + "item_1###x\n" + rest, "1_GEO_Odeca_Majica02",
                  "1_GEO_Odeca_Pantalone01"},
             Case{"item gone", good + "item_9###1\n" + rest, "1_GEO_Odeca_Majica02",
                  "1_GEO_Odeca_Pantalone01"},
             Case{"category gone", good + "item_0###40\n" + rest, "1_GEO_Odeca_Majica02",
                  "1_GEO_Odeca_Pantalone01"},
             Case{"too few lines", good + "item_1###1\n", "1_GEO_Odeca_Majica02", "1_GEO_Odeca_Suknja01"},
             Case{"too many lines", good + "item_1###1\n" + rest + rest, "1_GEO_Odeca_Majica02",
                  "1_GEO_Odeca_Suknja01"},
             Case{"empty file", "", "1_GEO_Odeca_Majica01", "1_GEO_Odeca_Pantalone01"},
         }) {
        SCOPED_TRACE(c.name);
        testing::TempDir data;
        {
            // The inner block closes the store before the game opens the same file.
            PrefStore prefs;
            ASSERT_TRUE(prefs.open(data.path() / "prefs.sqlite"));
            prefs.setInt("saveTxtDressed000", 1);
            prefs.save();
        }
        // The temporary stream is flushed and closed at the end of this statement, before the game
        // reads the file.
        std::ofstream(data.path() / "DressedItem.txt") << c.text;
        auto game = testing::startDressUp(data.path());
        ASSERT_TRUE(game->loaded());
        // This is the check against a stall: the wait gives up after 120 frames if the restore has
        // not ended.
        ASSERT_TRUE(testing::waitForRestore(*game));
        EXPECT_EQ(slotName(*game, 1), c.slot1);
        EXPECT_EQ(slotName(*game, 2), c.slot2);
        // Twelve entries whatever the file held: none, 3, 12 or 21 lines.
        EXPECT_EQ(Parser::listItemDressed.size(), 12u);
    }
}

}  // namespace
}  // namespace atelier
