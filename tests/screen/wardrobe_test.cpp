// Undo and redo, the put-back chip and the dice on the game's own scene: the player taps tiles and
// the outfit's buttons, and the doll, the hidden body parts and the saved outfit file follow.
#include <gtest/gtest.h>

#include <set>

#include "catalogue/my_player.h"
#include "catalogue/parser.h"
#include "dressing/hide_part_of_girl.h"
#include "dressing/outfit_snapshot.h"
#include "engine/io/files.h"
#include "engine/scene/material.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "localization/language_manager.h"
#include "screen/wardrobe.h"
#include "screen/wardrobe_fixture.h"

namespace atelier {
namespace {

using testing::WardrobeTest;
constexpr int kTops = 0, kDresses = 2, kMakeup = 6;

TEST_F(WardrobeTest, UndoAndRedoPutTheWholeOutfitBackAndTheSavedFileFollows) {
    const OutfitSnapshot first = outfit();
    const std::string firstFile = savedFile();
    const auto firstDecal = main().matGlava->texture("_DecalTex");
    openCategory(kDresses);
    tapTile(0);
    const OutfitSnapshot dressed = outfit();
    ASSERT_TRUE(dressed.slots[3].shown);
    ASSERT_FALSE(dressed.slots[1].shown);
    const std::string dressedFile = savedFile();
    openCategory(kMakeup);
    tapTile(1);
    const OutfitSnapshot madeUp = outfit();
    const auto newDecal = main().matGlava->texture("_DecalTex");
    ASSERT_NE(newDecal, firstDecal);

    tapAndWait("Undo");
    EXPECT_EQ(outfit(), dressed);
    EXPECT_EQ(main().matGlava->texture("_DecalTex"), firstDecal);
    EXPECT_EQ(savedFile(), dressedFile);
    tapAndWait("Undo");
    EXPECT_EQ(outfit(), first);
    EXPECT_EQ(savedFile(), firstFile);
    expectBodyMatchesTheClothes();

    tapAndWait("Redo");
    tapAndWait("Redo");
    EXPECT_EQ(outfit(), madeUp);
    EXPECT_EQ(main().matGlava->texture("_DecalTex"), newDecal);
    expectBodyMatchesTheClothes();
    tapAndWait("Redo");  // nothing left to redo
    EXPECT_EQ(outfit(), madeUp);
}

// The first start leaves the doll's own hair out of the saved outfit; an undo back to that start
// must not leave her bald.
TEST_F(WardrobeTest, UndoingBackToTheFirstStartKeepsTheDollsOwnHair) {
    constexpr int kHair = 5;
    ASSERT_EQ(Parser::listItemDressed[0].itemName, "null");
    const OutfitSnapshot first = outfit();
    ASSERT_TRUE(first.slots[0].shown);
    openCategory(kHair);
    tapTile(1);
    tapAndWait("Undo");
    EXPECT_EQ(outfit(), first);
    EXPECT_TRUE(main().listSceneObject[0]->activeSelf());
}

TEST_F(WardrobeTest, TheKeysUndoAndRedo) {
    const OutfitSnapshot first = outfit();
    openCategory(kDresses);
    tapTile(0);
    const OutfitSnapshot dressed = outfit();
    keys({Key::Control}, Key::Z);
    EXPECT_EQ(outfit(), first);
    keys({Key::Control, Key::Shift}, Key::Z);
    EXPECT_EQ(outfit(), dressed);
    keys({Key::Control}, Key::Z);
    keys({Key::Control}, Key::Y);
    EXPECT_EQ(outfit(), dressed);
    keys({}, Key::Z);  // without Ctrl a Z is no shortcut
    EXPECT_EQ(outfit(), dressed);
}

TEST_F(WardrobeTest, TheUndoneOutfitIsTheOneARestartBringsBack) {
    const OutfitSnapshot first = outfit();
    openCategory(kDresses);
    tapTile(0);
    tapAndWait("Undo");
    start();
    EXPECT_EQ(outfit(), first);
    expectBodyMatchesTheClothes();
}

TEST_F(WardrobeTest, TheChipNamesWhatCameOffAndPutsItBack) {
    const OutfitSnapshot first = outfit();
    openCategory(kDresses);
    tapTile(0);
    ASSERT_TRUE(wardrobe().chipShows());
    const auto& label = *game->find("PutBack label")->getComponent<TextLabel>();
    EXPECT_EQ(label.text(), LanguageManager::takenOffTopAndBottoms + " - " + LanguageManager::putBack);
    game->runFrames(30);  // the chip is up
    tapAndWait("PutBack");
    EXPECT_EQ(outfit(), first);
    EXPECT_FALSE(wardrobe().chipShows());
    expectBodyMatchesTheClothes();

    openCategory(kTops);
    tapTile(1);  // a top over the trousers takes nothing off
    EXPECT_FALSE(wardrobe().chipShows());
    openCategory(kDresses);
    tapTile(0);
    openCategory(kTops);
    tapTile(2);  // the dress comes off
    ASSERT_TRUE(wardrobe().chipShows());
    EXPECT_EQ(label.text(), LanguageManager::takenOffDress + " - " + LanguageManager::putBack);
    game->runFrames(int(Wardrobe::kChipSeconds * 60) + 30);
    EXPECT_FALSE(wardrobe().chipShows());

    openCategory(kDresses);  // the dress again: the chip is up until photo mode starts
    tapTile(0);
    ASSERT_TRUE(wardrobe().chipShows());
    MyPlayer::isInPhotoMode = true;
    game->runFrames(2);
    EXPECT_FALSE(wardrobe().chipShows());
    MyPlayer::isInPhotoMode = false;
}

TEST_F(WardrobeTest, AnUndoNeverGivesBackCoinsOrTakesAPurchase) {
    openCategory(kTops);
    const auto& tops = Parser::listCategories[kTops].listItems;
    int forSale = -1;
    for (int i = 0; i < 4 && forSale < 0; ++i)
        if (!tops[size_t(i)]->isFree) forSale = i;
    ASSERT_GE(forSale, 0);
    tapTile(forSale);
    tapTile(forSale);
    game->runFrames(30);
    const int coins = MyPlayer::myMoney;
    ASSERT_LT(coins, 1000);
    ASSERT_EQ(outfit().slots[1].item, lookKey(*tops[size_t(forSale)]));

    tapAndWait("Undo");
    EXPECT_NE(outfit().slots[1].item, lookKey(*tops[size_t(forSale)]));
    EXPECT_EQ(MyPlayer::myMoney, coins);
    EXPECT_EQ(game->prefs().getInt("myMoney"), coins);
    EXPECT_TRUE(tops[size_t(forSale)]->isFree);
    tapAndWait("Redo");
    EXPECT_EQ(outfit().slots[1].item, lookKey(*tops[size_t(forSale)]));
    EXPECT_EQ(MyPlayer::myMoney, coins);
}

bool owned(const OutfitSlot& slot, int layer) {
    if (slot.item.empty()) return true;
    auto place = findLookItem(slot.item, layer);
    return place && itemAt(*place)->isFree;
}

TEST_F(WardrobeTest, TheDiceDressesAWholeOwnedOutfitAndReplaysFromItsSeed) {
    wardrobe().Reseed(7);
    tapAndWait("Dice");
    const OutfitSnapshot rolled = outfit();
    const auto& s = rolled.slots;
    EXPECT_NE(s[3].shown, s[1].shown && s[2].shown) << "a dress, or a top with a bottom";
    EXPECT_TRUE(s[3].shown || (s[1].shown && s[2].shown));
    EXPECT_TRUE(s[0].shown && s[5].shown);  // hair and shoes
    for (int slot = 0; slot < Parser::kSlotCount; ++slot)
        EXPECT_TRUE(owned(s[size_t(slot)], slot)) << slot;
    expectBodyMatchesTheClothes();

    tapAndWait("Undo");
    wardrobe().Reseed(7);
    tapAndWait("Dice");
    EXPECT_EQ(outfit(), rolled);
}

TEST_F(WardrobeTest, ALockedCategoryKeepsItsItemsWhenTheDiceRolls) {
    constexpr int kHair = 5;
    const OutfitSlot hair = outfit().slots[0];
    ASSERT_TRUE(game->tap("Locks"));
    game->runFrames(2);
    ASSERT_TRUE(game->tap("Lock_" + std::to_string(kHair)));
    game->runFrames(2);
    EXPECT_TRUE(rendererEnabled(game->find("Lock_5")->findChild("Lock mark")));
    std::set<std::string> shoes;
    for (int seed = 1; seed <= 6; ++seed) {
        wardrobe().Reseed(seed);
        tapAndWait("Dice");
        EXPECT_EQ(outfit().slots[0], hair) << seed;
        shoes.insert(outfit().slots[5].item);
    }
    EXPECT_GT(shoes.size(), 1u) << "the slots that are not locked change";
    EXPECT_EQ(wardrobe().history().steps(), 6);
}

// The row of locks is the top panel while it is open: Back closes it and leaves the dress-up screen
// only on the next press.
TEST_F(WardrobeTest, BackClosesTheRowOfLocksFirst) {
    tapAndWait("Locks");
    ASSERT_TRUE(wardrobe().locksShow());
    SceneObject* introCamera = game->scene().findIncludingInactive("Camera intro");
    game->key(Key::Escape);
    game->flushInput();
    game->runFrames(30);
    EXPECT_FALSE(wardrobe().locksShow());
    EXPECT_FALSE(introCamera->activeSelf());
    game->key(Key::Escape);
    game->flushInput();
    game->runFrames(30);
    EXPECT_TRUE(introCamera->activeSelf());
}

// Photo mode shows the doll and its own buttons: the outfit's row and the open locks go while it
// lasts, and the row comes back with the dress-up screen.
TEST_F(WardrobeTest, TheRowLeavesPhotoModeToTheDollAndComesBackAfter) {
    tapAndWait("Locks");
    ASSERT_TRUE(wardrobe().locksShow());
    const char* row[] = {"Looks", "Undo", "Redo", "Dice", "Locks"};
    ASSERT_TRUE(game->tap("ScreenShot"));
    game->runFrames(60);
    ASSERT_TRUE(MyPlayer::isInPhotoMode);
    for (const char* button : row)
        EXPECT_FALSE(game->scene().findIncludingInactive(button)->activeInHierarchy()) << button;
    EXPECT_FALSE(wardrobe().locksShow());
    EXPECT_FALSE(game->tap("Dice")) << "nothing to tap";

    game->key(Key::Escape);
    game->flushInput();
    game->runFrames(90);
    ASSERT_FALSE(MyPlayer::isInPhotoMode);
    for (const char* button : row)
        EXPECT_TRUE(game->scene().findIncludingInactive(button)->activeInHierarchy()) << button;
    EXPECT_FALSE(wardrobe().locksShow()) << "the locks stay closed until asked for";
}

}  // namespace
}  // namespace atelier
