// The doll dressed in every kind of slot from the game's own catalogue, layers taken off by
// exclusions and by the reset buttons, and the same outfit back after a restart.
#include <gtest/gtest.h>

#include "catalogue/parser.h"
#include "dressing/hide_part_of_girl.h"
#include "engine/scene/material.h"
#include "engine/scene/scene_object.h"
#include "support/game_fixture.h"
#include "support/wear_item.h"

namespace atelier {
namespace {

using testing::controller;
using testing::Pick;

// Category and position in the shipped catalogue's first release.
constexpr Pick kHair{5, 1}, kTop{0, 1}, kOtherTop{0, 2}, kBottom{1, 2}, kDress{2, 0}, kShoes{3, 1},
    kBag{4, 0}, kBelt{4, 3}, kGlasses{4, 5}, kMakeUp{6, 1}, kEyes{7, 1}, kSkin{7, 4};

class FullOutfitTest : public ::testing::Test {
protected:
    void start() {
        game.reset();
        game = testing::startGame(data.path());
        ASSERT_TRUE(game->loaded());
        ASSERT_TRUE(testing::runUntilInteractive(*game));
    }

    void wear(Pick pick) { testing::wear(*game, pick); }

    const struct_Item& item(Pick pick) const {
        return *Parser::listCategories.at(size_t(pick.category)).listItems.at(size_t(pick.position));
    }
    SceneObject* slot(int index) { return controller(*game).listSceneObject.at(size_t(index)); }
    bool wearing(Pick pick) {
        SceneObject* worn = slot(item(pick).layerIndex);
        return worn && worn->name() == item(pick).model && worn->activeSelf();
    }

    // No hidden body part shows, and every part that no worn garment covers does.
    void expectBodyMatchesTheClothes() {
        std::set<std::string> covered;
        for (SceneObject* worn : controller(*game).listSceneObject) {
            if (!worn || !worn->activeSelf()) continue;
            if (auto* parts = HidePartOfGirl::getListOfModelsPart(worn->name()))
                covered.insert(parts->begin(), parts->end());
        }
        SceneObject* doll = controller(*game).doll;
        for (std::string_view part : HidePartOfGirl::arrPartsName) {
            SCOPED_TRACE(std::string(part));
            SceneObject* object = doll->findChild(part);
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->activeSelf(), !covered.count(std::string(part)));
        }
    }

    testing::TempDir data;
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(FullOutfitTest, EverySlotDressesAndTheOutfitSurvivesARestart) {
    start();
    for (Pick pick : {kHair, kTop, kBottom, kShoes, kBag, kBelt, kGlasses, kMakeUp, kEyes, kSkin})
        wear(pick);
    for (Pick pick : {kHair, kTop, kBottom, kShoes, kBag, kBelt, kGlasses})
        EXPECT_TRUE(wearing(pick));
    expectBodyMatchesTheClothes();

    wear(kDress);  // takes the top and the bottom off
    EXPECT_TRUE(wearing(kDress));
    EXPECT_FALSE(slot(1)->activeSelf());
    EXPECT_FALSE(slot(2)->activeSelf());
    expectBodyMatchesTheClothes();

    wear(kOtherTop);  // takes the dress off and brings the bottom back
    EXPECT_FALSE(slot(3)->activeSelf());
    EXPECT_TRUE(wearing(kBottom));
    expectBodyMatchesTheClothes();

    controller(*game).ResetAccessory(14);  // the bag's button
    EXPECT_FALSE(slot(4)->activeSelf());

    const Color skin = controller(*game).matTelo->mainColor();
    start();
    for (Pick pick : {kHair, kOtherTop, kBottom, kShoes, kBelt, kGlasses})
        EXPECT_TRUE(wearing(pick));
    EXPECT_TRUE(slot(3)->name().starts_with("empty"));
    EXPECT_TRUE(slot(4)->name().starts_with("empty"));
    EXPECT_EQ(controller(*game).matTelo->mainColor(), skin);
    EXPECT_NE(controller(*game).matGlava->texture("_DecalTex"), nullptr);
    expectBodyMatchesTheClothes();
}

TEST_F(FullOutfitTest, TheDefaultOutfitHidesExactlyWhatItCovers) {
    start();
    expectBodyMatchesTheClothes();
}

}  // namespace
}  // namespace atelier
