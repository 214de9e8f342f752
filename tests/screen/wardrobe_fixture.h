// The dress-up screen with the intro left, for the tests of the outfit's buttons: tiles and buttons
// are tapped on the game's own scene, and the outfit is read back as a snapshot.
#pragma once
#include <gtest/gtest.h>

#include <set>

#include "catalogue/parser.h"
#include "dressing/hide_part_of_girl.h"
#include "dressing/outfit_snapshot.h"
#include "dressing/outfit_text.h"
#include "engine/io/files.h"
#include "engine/scene/scene_object.h"
#include "screen/wardrobe.h"
#include "support/game_fixture.h"

namespace atelier {
// Failures print an outfit in its written form.
inline void PrintTo(const OutfitSnapshot& outfit, std::ostream* out) {
    *out << outfitToText(outfit) << "bag on " << outfit.bagHolder;
}
}  // namespace atelier

namespace atelier::testing {

class WardrobeTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    void start() {
        game.reset();
        game = startGame(data.path());
        ASSERT_TRUE(game->loaded());
        ASSERT_TRUE(runUntilInteractive(*game));
        ASSERT_TRUE(game->tap("Interfejs splash ekran_1"));
        game->runFrames(90);
    }

    MainClass& main() { return controller(*game); }
    Wardrobe& wardrobe() { return *game->find("Wardrobe")->getComponent<Wardrobe>(); }
    OutfitSnapshot outfit() { return captureOutfit(main()); }
    std::string savedFile() { return files::readText(data.path() / "DressedItem.txt").value_or(""); }

    // As a tap on the category's button opens it: the photo button goes away under the list. A
    // panel closed just before slides away first (it takes the taps until it is gone).
    void openCategory(int index) {
        game->runFrames(30);
        ASSERT_TRUE(game->tap("Category_" + std::to_string(index)));
        ASSERT_TRUE(game->runUntil([&] { return main().isItemListOpen && main().isFreeToTapCategory; }, 600));
    }
    void tapTile(int position) {
        ASSERT_TRUE(game->tap("item0_" + std::to_string(position)));
        game->runFrames(3);
    }
    // Taps one of the outfit's buttons and waits until the outfit is on.
    void tapAndWait(const std::string& button) {
        ASSERT_TRUE(game->tap(button));
        settle();
    }
    void settle() {
        ASSERT_TRUE(game->runUntil([&] { return !wardrobe().busy(); }, 120));
        game->runFrames(2);
    }
    void keys(std::initializer_list<Key> held, Key pressed) {
        for (Key key : held)
            game->input().queue(ScriptedInput::keyDown(key));
        game->input().queueKey(pressed);
        for (Key key : held)
            game->input().queue(ScriptedInput::keyUp(key));
        game->flushInput();
        settle();
    }

    // No hidden body part shows, and every part that no worn garment covers does.
    void expectBodyMatchesTheClothes() {
        std::set<std::string> covered;
        for (SceneObject* worn : main().listSceneObject) {
            if (!worn || !worn->activeSelf()) continue;
            if (auto* parts = HidePartOfGirl::getListOfModelsPart(worn->name()))
                covered.insert(parts->begin(), parts->end());
        }
        for (std::string_view part : HidePartOfGirl::arrPartsName) {
            SceneObject* object = main().doll->findChild(part);
            ASSERT_NE(object, nullptr) << part;
            EXPECT_EQ(object->activeSelf(), !covered.count(std::string(part))) << part;
        }
    }

    TempDir data;
    std::unique_ptr<HeadlessGame> game;
};

}  // namespace atelier::testing
