// The saved looks on the game's own scene: saving with the doll's picture, wearing a look in one
// step, replacing and deleting after a question, looks kept over a restart, damaged looks skipped,
// and items a look names that are not owned left out.
#include <gtest/gtest.h>

#include "dressing/outfit_text.h"
#include "engine/io/files.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "localization/language_manager.h"
#include "screen/doll_picture.h"
#include "screen/focus_ring.h"
#include "screen/looks_panel.h"
#include "screen/wardrobe_fixture.h"
#include "support/log_capture.h"

namespace atelier {
namespace {

using testing::WardrobeTest;
constexpr int kDresses = 2;

class LooksPanelTest : public WardrobeTest {
protected:
    LooksPanel& panel() {
        return *game->scene().findIncludingInactive("Looks panel")->getComponent<LooksPanel>();
    }
    void tapInPanel(const std::string& name) {
        ASSERT_TRUE(game->tap(name)) << name;
        ASSERT_TRUE(game->runUntil([&] { return !panel().saving() && !wardrobe().busy(); }, 120));
        game->runFrames(2);
    }
    void openPanel() {
        ASSERT_TRUE(game->tap("Looks"));
        game->runFrames(40);
        ASSERT_TRUE(panel().isOpen());
    }
    std::filesystem::path looksFolder() { return data.path() / "Looks"; }
};

TEST_F(LooksPanelTest, ASavedLookComesBackInOneStepAndAfterARestart) {
    const OutfitSnapshot first = outfit();
    openPanel();
    tapInPanel("Look_0");  // an empty place saves
    ASSERT_TRUE(panel().looks().at(0).has_value());
    EXPECT_EQ(panel().looks().at(0)->outfit, first);
    EXPECT_TRUE(files::exists(looksFolder() / "look1.txt"));
    EXPECT_TRUE(files::exists(looksFolder() / "look1.png"));
    tapInPanel("LooksClose_button");

    openCategory(kDresses);
    tapTile(0);
    const OutfitSnapshot dressed = outfit();
    const int steps = wardrobe().history().steps();
    openPanel();
    tapInPanel("Look_0");  // a filled place wears its look
    EXPECT_FALSE(panel().isOpen());
    EXPECT_EQ(outfit(), first);
    EXPECT_EQ(wardrobe().history().steps(), steps + 1);
    expectBodyMatchesTheClothes();
    game->runFrames(30);  // the panel is out of the way
    tapAndWait("Undo");
    EXPECT_EQ(outfit(), dressed);

    start();
    ASSERT_TRUE(panel().looks().at(0).has_value());
    EXPECT_EQ(panel().looks().at(0)->outfit, first);
    EXPECT_NE(panel().looks().at(0)->picture, nullptr);
}

// The picture is drawn offscreen: no frame of the save loses the interface, and the picture has
// the doll picture's own size whatever the screen's.
TEST_F(LooksPanelTest, SavingALookKeepsTheInterfaceOnScreenAndStoresAPictureOfTheAskedSize) {
    openPanel();
    game->platform().recordDrawnCameras();
    game->runFrames(1);
    const std::vector<std::string> before = game->platform().drawnCameras().back();
    ASSERT_NE(std::find(before.begin(), before.end(), "Main Camera"), before.end());
    tapInPanel("Look_0");
    ASSERT_TRUE(panel().looks().at(0).has_value());
    for (const std::vector<std::string>& frame : game->platform().drawnCameras())
        EXPECT_EQ(frame, before);

    const std::optional<std::vector<std::uint8_t>> png = files::readBytes(looksFolder() / "look1.png");
    ASSERT_TRUE(png);
    const std::optional<Image> picture = decodeImage(*png);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, kDollPictureSize.width);
    EXPECT_EQ(picture->height, kDollPictureSize.height);
}

TEST_F(LooksPanelTest, ReplacingAndDeletingALookAskFirst) {
    const OutfitSnapshot first = outfit();
    openPanel();
    tapInPanel("LookSave_0");
    tapInPanel("LooksClose_button");
    openCategory(kDresses);
    tapTile(0);
    openPanel();

    tapInPanel("LookSave_0");
    EXPECT_TRUE(panel().asks());
    tapInPanel("LookNo");
    EXPECT_EQ(panel().looks().at(0)->outfit, first);
    tapInPanel("LookSave_0");
    tapInPanel("LookYes");
    EXPECT_EQ(panel().looks().at(0)->outfit, outfit());

    tapInPanel("LookDelete_0");
    game->key(Key::Escape);  // the back key answers no
    EXPECT_FALSE(panel().asks());
    EXPECT_TRUE(panel().isOpen());
    EXPECT_TRUE(panel().looks().at(0).has_value());
    tapInPanel("LookDelete_0");
    EXPECT_TRUE(panel().asks());
    tapInPanel("LookYes");
    EXPECT_FALSE(panel().looks().at(0).has_value());
    EXPECT_FALSE(files::exists(looksFolder() / "look1.txt"));
}

// The keys stand for the undo and redo buttons, which the open panel covers: behind it they would
// change the outfit the player is about to save.
TEST_F(LooksPanelTest, TheUndoKeysWaitWhileThePanelIsOpen) {
    const OutfitSnapshot first = outfit();
    openCategory(kDresses);
    tapTile(0);
    const OutfitSnapshot dressed = outfit();
    openPanel();
    keys({Key::Control}, Key::Z);
    EXPECT_EQ(outfit(), dressed);
    tapInPanel("LooksClose_button");
    game->runFrames(30);
    keys({Key::Control}, Key::Z);
    EXPECT_EQ(outfit(), first);
    openPanel();
    keys({Key::Control}, Key::Y);
    EXPECT_EQ(outfit(), first);
}

// Closing slides the panel away over a few frames, and meanwhile a tap can still land on one of
// its places (the small buttons move off under the finger before the release): the place then
// does nothing, neither wears its look nor saves one.
TEST_F(LooksPanelTest, APanelSlidingAwayTakesNoTaps) {
    openPanel();
    tapInPanel("Look_0");
    tapInPanel("LooksClose_button");
    openCategory(kDresses);
    tapTile(0);
    const OutfitSnapshot dressed = outfit();
    for (const char* place : {"Look_0", "Look_1"}) {  // a filled place, an empty one
        SCOPED_TRACE(place);
        openPanel();
        ASSERT_TRUE(game->tap("LooksClose_button"));
        ASSERT_FALSE(panel().isOpen());
        ASSERT_EQ(main().RaycastFunction(Vec3(*game->screenPointOf(place), 0)), place) << "still on screen";
        ASSERT_TRUE(game->tap(place));
        game->runFrames(40);
        EXPECT_EQ(outfit(), dressed);
        EXPECT_FALSE(panel().looks().at(1).has_value());
        EXPECT_FALSE(panel().asks());
        EXPECT_FALSE(panel().saving());
    }
}

TEST_F(LooksPanelTest, TheQuestionTakesTheFocusFromThePanelAroundIt) {
    openPanel();
    tapInPanel("Look_0");
    tapInPanel("LookDelete_0");
    ASSERT_TRUE(panel().asks());
    game->key(Key::Tab);
    game->flushInput();
    game->runFrames(1);
    std::vector<std::string> targets;
    for (const FocusTarget& target : componentOf<FocusRing>(game->find("Focus ring"))->targets())
        targets.push_back(target.object->name());
    EXPECT_EQ(targets, (std::vector<std::string>{"LookYes", "LookNo"}));
    EXPECT_TRUE(game->tap("Look_4"));  // a press around the card is taken by the question's shade
    game->runFrames(5);
    EXPECT_TRUE(panel().asks());
    EXPECT_FALSE(panel().looks().at(4).has_value());
}

TEST_F(LooksPanelTest, ADamagedLookOrPictureIsSkippedAndTheOthersKept) {
    const std::string look = outfitToText(outfit());
    ASSERT_TRUE(files::createDirectories(looksFolder()));
    files::writeText(looksFolder() / "look1.txt", "not a look at all");
    files::writeText(looksFolder() / "look2.txt", look);
    files::writeText(looksFolder() / "look2.png", "not a picture");
    files::writeText(looksFolder() / "look3.txt", look);
    testing::LogCapture log;
    start();
    EXPECT_FALSE(panel().looks().at(0).has_value());
    ASSERT_TRUE(panel().looks().at(1).has_value());
    EXPECT_EQ(panel().looks().at(1)->picture, nullptr);
    ASSERT_TRUE(panel().looks().at(2).has_value());
    int mentions = 0;
    for (const std::string& line : log.warnings())
        if (line.find("look1.txt") != std::string::npos || line.find("look2.png") != std::string::npos)
            ++mentions;
    EXPECT_GE(mentions, 2);
}

TEST_F(LooksPanelTest, AnItemNotOwnedOrNotInTheCatalogueIsLeftOut) {
    // The tank top costs coins; "top99_nowhere" is no item at all.
    OutfitSnapshot look = outfit();
    look.slots[1] = {"top04_mint", true};
    look.slots[0] = {"hair99_nowhere", true};
    ASSERT_TRUE(files::createDirectories(looksFolder()));
    files::writeText(looksFolder() / "look1.txt", outfitToText(look));
    start();
    const OutfitSnapshot before = outfit();
    openPanel();
    tapInPanel("Look_0");
    game->runFrames(5);
    EXPECT_EQ(outfit().slots[1], before.slots[1]) << "the doll keeps her top";
    EXPECT_EQ(outfit().slots[0], before.slots[0]) << "and her hair";
    EXPECT_EQ(outfit().slots[2], look.slots[2]);
    const auto& toast = *game->scene().findIncludingInactive("Toast label")->getComponent<TextLabel>();
    EXPECT_NE(toast.text().find("Tank top"), std::string::npos) << toast.text();
    EXPECT_NE(toast.text().find(LanguageManager::leftOutNotOwned), std::string::npos);
}

}  // namespace
}  // namespace atelier
