// Tied hair goes under a hat, through the real scene and the generated models: a bun shows its
// low model while a hat is worn, its own model when the hat comes off or gives way to glasses,
// and the saved outfit holds the items, never the model shown.
#include <gtest/gtest.h>

#include "catalogue/parser.h"
#include "dressing/hair_under_hat.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/scene_object.h"
#include "support/game_fixture.h"
#include "support/log_capture.h"
#include "support/wear_item.h"

namespace atelier {
namespace {

using testing::controller;
using testing::Pick;

constexpr int kHairSlot = 0, kHatSlot = 8;
constexpr int kHatButton = 11;  // the reset button of slot 8
constexpr int kEveryRelease = 15;

class HairUnderHat : public ::testing::Test {
protected:
    void start() {
        game.reset();
        game = testing::startGame(data.path());
        ASSERT_TRUE(game->loaded());
        ASSERT_TRUE(testing::runUntilInteractive(*game));
    }

    // Hats come in later releases: a start after every release, with every item visible.
    void startWithEverything() {
        start();
        game->prefs().setInt("dayNotification", kEveryRelease);
        game->prefs().save();
        start();
    }

    static Pick find(const std::string& model) {
        const auto& categories = Parser::listCategories;
        for (size_t c = 0; c < categories.size(); ++c)
            for (size_t p = 0; p < categories[c].listItems.size(); ++p)
                if (categories[c].listItems[p]->model == model) return {int(c), int(p)};
        ADD_FAILURE() << "no visible item of " << model;
        return {};
    }

    void wear(Pick pick) { testing::wear(*game, pick); }

    SceneObject* slot(int index) { return controller(*game).listSceneObject.at(size_t(index)); }
    std::string shownHair() { return slot(kHairSlot)->activeSelf() ? slot(kHairSlot)->name() : "<hidden>"; }

    testing::TempDir data;
    std::unique_ptr<HeadlessGame> game;
};

const std::string kBun = "1_GEO_Odeca_Kosa04";
const std::string kLowBun = kBun + std::string(kUnderHatSuffix);

TEST_F(HairUnderHat, ATiedStyleIsTiedLowWhileAHatIsWornAndTheOutfitKeepsTheItems) {
    startWithEverything();
    const Pick bun = find(kBun), hat = find("1_GEO_Odeca_Sesir03"), glasses = find("1_GEO_Odeca_Naocare01");

    wear(bun);
    EXPECT_EQ(shownHair(), kBun);
    wear(hat);
    EXPECT_EQ(shownHair(), kLowBun);
    EXPECT_NE(slot(kHairSlot)->findChild(kLowBun.substr(2)), nullptr) << "the low model's coloured piece";

    controller(*game).ResetAccessory(kHatButton);
    EXPECT_FALSE(slot(kHatSlot)->activeSelf());
    EXPECT_EQ(shownHair(), kBun) << "the hat came off";

    wear(hat);
    EXPECT_EQ(shownHair(), kLowBun);
    wear(glasses);  // glasses take the hat's slot: no hat is worn
    EXPECT_EQ(shownHair(), kBun);
    wear(hat);
    wear(bun);  // the hair put on again under the hat goes on low at once
    EXPECT_EQ(shownHair(), kLowBun);

    const struct_ItemDressed savedHair = Parser::listItemDressed.at(kHairSlot);
    EXPECT_EQ(savedHair, (struct_ItemDressed{"item_" + std::to_string(bun.position), bun.category}));
    const std::string saved = Parser::outfitText();
    EXPECT_EQ(saved.find(kUnderHatSuffix), std::string::npos) << saved;

    start();
    EXPECT_EQ(Parser::outfitText(), saved) << "the same items after a restart";
    EXPECT_EQ(shownHair(), kLowBun) << "the restored hat still has the bun under it";
    EXPECT_EQ(slot(kHatSlot)->name(), "1_GEO_Odeca_Sesir03");
}

TEST_F(HairUnderHat, LooseHairKeepsItsOwnModelUnderAHat) {
    startWithEverything();
    wear(find("1_GEO_Odeca_Kosa01"));
    testing::LogCapture log;
    wear(find("1_GEO_Odeca_Sesir01"));
    EXPECT_EQ(shownHair(), "1_GEO_Odeca_Kosa01");
    EXPECT_TRUE(log.warnings().empty()) << "no low model is looked for: " << log.warnings().front();
}

}  // namespace
}  // namespace atelier
