/*
 * Tests for the path of the outfit between its text file, Parser::listItemDressed and the
 * restoreOutfit routine. The outfit has twelve slots, one per line: the line's position is the
 * slot, and the line holds an item name, "###" and a category number, with "null###0" for an empty
 * slot. Most tests prepare a file, run the routine until it calls its finished step, and then look
 * at what Restore recorded. Others call Parser directly to check loading, changing a slot and
 * saving. Damaged input has to end in twelve slots and a warning, not in a start that hangs.
 */
#include <gtest/gtest.h>

#include "catalogue/catalogue_game.h"
#include "catalogue/outfit_restore.h"
#include "catalogue/parser.h"
#include "engine/core/text.h"
#include "engine/prefs/pref_store.h"
#include "support/log_capture.h"

namespace atelier {
namespace {

using testing::CatalogueGame;
using testing::fixtureText;

// Records what the routine reports through its steps, together with frame numbers, so that tests
// can check order and pace as well as the items.
struct Restore {
    std::vector<struct_ItemDressed> putOn;
    bool finished = false;
    std::vector<std::uint64_t> frames;  // the frame in which each item went on
    std::vector<struct_ItemDressed> readAhead;
    std::uint64_t readAheadFrame = 0;
    size_t putOnBeforeReadAhead = 0;

    // The steps keep a pointer to this object and a reference to the game, so both must stay in
    // place until the routine has ended.
    OutfitRestoreSteps steps(HeadlessGame& game) {
        return {[this, &game](const std::string& item, std::int32_t category) {
                    putOn.push_back({item, category});
                    frames.push_back(game.engine().frameCount());
                },
                [this] { finished = true; },
                [this, &game](const std::vector<struct_ItemDressed>& items) {
                    readAhead = items;
                    readAheadFrame = game.engine().frameCount();
                    // The count at this moment tells the order of the calls: 0 means that the list
                    // was handed over before any item went on.
                    putOnBeforeReadAhead = putOn.size();
                }};
    }
};

// A final newline makes split return an empty last piece, which is dropped so that twelve lines
// give twelve entries. Blank lines elsewhere stay in the result.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out = split(text, "\n");
    if (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

std::vector<struct_ItemDressed> emptySlots() {
    return std::vector<struct_ItemDressed>(12, {"null", 0});
}

class OutfitFileTest : public ::testing::Test {
protected:
    // The catalogue comes first because loading an outfit checks each entry against its categories
    // and items.
    OutfitFileTest() { game.loadCatalogue(); }

    // Leaves the state that an earlier start would: the file together with the key that says an
    // outfit was saved.
    void saveOutfit(const std::string& text) {
        ASSERT_TRUE(files::writeText(game.savedOutfit(), text));
        game.prefs().setInt(Parser::kOutfitSavedKey, 1);
    }
    // The bound of 60 keeps a routine that never finishes from hanging the test, so callers check
    // restore.finished themselves. An empty handle means there is nothing to wait for.
    void runRestore(RoutineHandle hidingRules = {}) {
        game.host().startRoutine(restoreOutfit(restore.steps(game.game()), hidingRules));
        game.game().runUntil([this] { return restore.finished; }, 60);
    }

    CatalogueGame game;
    Restore restore;
};

TEST_F(OutfitFileTest, AFirstStartWritesTheDefaultOutfitWithSlotZeroEmptied) {
    runRestore();
    ASSERT_TRUE(restore.finished);
    auto saved = files::readText(game.savedOutfit());
    ASSERT_TRUE(saved.has_value());
    // The default file also has "item_0###2" in slot 0. The first start replaces it with an empty
    // slot, which is why only two items are put on.
    std::vector<std::string> expected(12, "null###0");
    expected[1] = "item_1###0";
    expected[3] = "item_0###2";
    EXPECT_EQ(lines(*saved), expected);
    EXPECT_EQ(saved->back(), '\n');
    EXPECT_EQ(game.prefs().getInt(Parser::kOutfitSavedKey), 1);
    EXPECT_FALSE(game.prefs().hasUnsavedChanges());
    EXPECT_EQ(restore.putOn, (std::vector<struct_ItemDressed>{{"item_1", 0}, {"item_0", 2}}));
}

TEST_F(OutfitFileTest, ALaterStartReadsTheSavedOutfitOneItemPerFrame) {
    std::string text = "item_0###0\nnull###0\nitem_1###0\n";
    // Fills slots 3 to 11, with one more item in slot 5, so that empty slots lie between the
    // second and the third item.
    for (int slot = 3; slot < 12; ++slot)
        text += slot == 5 ? "item_0###2\n" : "null###0\n";
    saveOutfit(text);
    runRestore();
    ASSERT_TRUE(restore.finished);
    EXPECT_EQ(restore.putOn, (std::vector<struct_ItemDressed>{{"item_0", 0}, {"item_1", 0}, {"item_0", 2}}));
    ASSERT_EQ(restore.frames.size(), 3u);
    // The start's frame shows the intro: the first item goes on in the frame after it.
    EXPECT_EQ(restore.frames[0], restore.readAheadFrame + 1);
    // Slots 3 and 4 are empty and take no frame of their own: the items follow each other in
    // consecutive frames.
    EXPECT_EQ(restore.frames[1], restore.frames[0] + 1);
    EXPECT_EQ(restore.frames[2], restore.frames[1] + 1);
    EXPECT_EQ(files::readText(game.savedOutfit()), text) << "a restore does not rewrite the file";
    // Every saved slot, empty ones too, is handed on before the first item goes on.
    EXPECT_EQ(restore.readAhead.size(), 12u);
    EXPECT_EQ(restore.readAhead[2], (struct_ItemDressed{"item_1", 0}));
    EXPECT_EQ(restore.putOnBeforeReadAhead, 0u);
}

TEST_F(OutfitFileTest, AMissingSavedFileFallsBackToTheDefaultWithoutWritingIt) {
    game.prefs().setInt(Parser::kOutfitSavedKey, 1);
    runRestore();
    ASSERT_TRUE(restore.finished);
    EXPECT_FALSE(files::exists(game.savedOutfit()));
    EXPECT_EQ(restore.putOn.front(), (struct_ItemDressed{"item_0", 2})) << "slot 0 is not emptied";
}

TEST_F(OutfitFileTest, UnreadableOutfitsStillEndTheStartUp) {
    // With neither a saved file nor the default, there is no outfit text left to read.
    std::filesystem::remove(game.streamingFile("DressedItem.txt"));
    testing::LogCapture log;
    runRestore();
    EXPECT_TRUE(restore.finished);
    EXPECT_TRUE(restore.putOn.empty());
    // The list still has its full length, so code that indexes it by slot keeps working.
    EXPECT_EQ(Parser::listItemDressed, emptySlots());
    EXPECT_FALSE(log.warnings().empty());
}

TEST_F(OutfitFileTest, DamagedLinesBecomeEmptySlots) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<struct_ItemDressed> putOn;
        // A piece of text that at least one of the warnings has to contain.
        const char* logged;
    };
    // Pads the two given lines with ten empty slots, so that a case shows its own damage and not a
    // wrong number of lines as well.
    auto twelve = [](std::string first, std::string second) {
        std::string text = first + "\n" + second + "\n";
        for (int slot = 2; slot < 12; ++slot)
            text += "null###0\n";
        return text;
    };
    // Numbers count from 0. The test catalogue has categories 0 to 2, so 9 is unknown; category 0
    // shows two items, so item_7 is not there; category 1 shows none, so even item_0 fails. In
    // each case the intact line beside the damaged one is still put on.
    for (const Case& c : {
             Case{"no ###", twelve("item_0", "item_1###0"), {{"item_1", 0}}, "has no \"###\""},
             Case{"category not a number",
                  twelve("item_0###x", "item_1###0"),
                  {{"item_1", 0}},
                  "no category number"},
             Case{"category gone", twelve("item_0###9", "item_1###0"), {{"item_1", 0}}, "no category 9"},
             Case{"item gone", twelve("item_7###0", "item_1###0"), {{"item_1", 0}}, "has no item 7"},
             Case{"item of an empty category",
                  twelve("item_0###1", "item_1###0"),
                  {{"item_1", 0}},
                  "has no item 0"},
             Case{"not an item name", twelve("hat###0", "item_1###0"), {{"item_1", 0}}, "not an item name"},
             Case{
                 "too few lines", "item_0###0\nitem_1###0\n", {{"item_0", 0}, {"item_1", 0}}, "only 2 slots"},
             Case{"too many lines",
                  twelve("item_0###0", "null###0") + "item_1###0\nitem_0###2\n",
                  {{"item_0", 0}},
                  "\"item_0###2\" is past the last slot"},
             Case{"empty file", "", {}, "only 0 slots"},
         }) {
        SCOPED_TRACE(c.what);
        // The list is static and outlives a case; clearing it and the record keeps one case from
        // passing on the results of the one before.
        Parser::listItemDressed.clear();
        restore = {};
        saveOutfit(c.text);
        testing::LogCapture log;
        runRestore();
        EXPECT_TRUE(restore.finished);
        EXPECT_EQ(restore.putOn, c.putOn);
        // Short, long and empty files all end up with the same number of slots.
        EXPECT_EQ(Parser::listItemDressed.size(), 12u);
        bool named = false;
        for (const auto& line : log.warnings())
            named = named || line.find(c.logged) != std::string::npos;
        EXPECT_TRUE(named);
    }
}

TEST_F(OutfitFileTest, LinesWithoutAFinalNewlineOrWithBlankLinesReadTheSame) {
    std::string plain = "item_0###0\nnull###0\nitem_1###0\n";
    for (int slot = 3; slot < 12; ++slot)
        plain += "null###0\n";
    // "item_0###0\n" is 11 characters, so the cut falls right after the first line. The result has
    // one blank line before it and two after it, none of which may count as a slot.
    std::string odd = "\n" + plain.substr(0, 11) + "\n\n" + plain.substr(11);
    odd.pop_back();

    Parser::LoadListItem(plain);
    auto expected = Parser::listItemDressed;
    // Without this, a second load that did nothing would still compare equal.
    Parser::listItemDressed.clear();
    Parser::LoadListItem(odd);
    EXPECT_EQ(Parser::listItemDressed, expected);
}

TEST_F(OutfitFileTest, AChangeRewritesItsLineInPlace) {
    Parser::LoadListItem(fixtureText("DressedItem.txt"));
    // The last argument is the slot. The call changes the list and also writes all twelve lines,
    // since no saved file exists before it.
    Parser::AddListItem("item_1", 0, 5);
    auto saved = lines(files::readText(game.savedOutfit()).value());
    ASSERT_EQ(saved.size(), 12u);
    EXPECT_EQ(saved[5], "item_1###0");
    // Slot 0 keeps its item here: emptying it belongs to the first start, not to every save.
    EXPECT_EQ(saved[0], "item_0###2");
    EXPECT_EQ(Parser::listItemDressed.size(), 12u);
}

TEST_F(OutfitFileTest, ASlotOutsideTheOutfitChangesNothing) {
    Parser::LoadListItem(fixtureText("DressedItem.txt"));
    auto before = Parser::listItemDressed;
    testing::LogCapture log;
    // The two nearest values outside the range 0 to 11. Each is refused with its own warning and
    // before anything is written.
    Parser::AddListItem("item_1", 0, 12);
    Parser::AddListItem("item_1", 0, -1);
    EXPECT_EQ(Parser::listItemDressed, before);
    EXPECT_FALSE(files::exists(game.savedOutfit()));
    EXPECT_EQ(log.warnings().size(), 2u);
}

TEST_F(OutfitFileTest, TheFileIsReplacedWholeNeverRewrittenInPlace) {
    Parser::LoadListItem(fixtureText("DressedItem.txt"));
    ASSERT_TRUE(Parser::SaveListItem());
    std::string old = files::readText(game.savedOutfit()).value();
    // A second name for the old file: a rewrite in place would change what it shows.
    std::filesystem::path oldName = game.dataDir() / "old-outfit.txt";
    std::filesystem::create_hard_link(game.savedOutfit(), oldName);

    Parser::AddListItem("null", 0, 0);
    EXPECT_EQ(files::readText(oldName), old);
    EXPECT_EQ(lines(files::readText(game.savedOutfit()).value())[0], "null###0");
    // Looks for temporary files left by the replacement. The database is matched by prefix because
    // SQLite may keep journal files with added endings next to it.
    for (const auto& entry : std::filesystem::directory_iterator(game.dataDir())) {
        std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "DressedItem.txt" || name == "old-outfit.txt" || name.starts_with("prefs.sqlite"))
            << "left behind: " << name;
    }
}

TEST_F(OutfitFileTest, TheRestoreWaitsForTheHidingRules) {
    struct Wait {
        // The count is copied into the coroutine's own frame, so the routine can go on after this
        // call has returned.
        static Routine frames(int count) {
            for (int i = 0; i < count; ++i)
                co_await nextFrame();
        }
    };
    RoutineHandle rules = game.host().startRoutine(Wait::frames(5));
    // Read before any further frame runs, so five waits put the earliest possible item at started
    // + 5. The check allows later frames, since only the lower bound matters.
    std::uint64_t started = game.game().engine().frameCount();
    runRestore(rules);
    ASSERT_TRUE(restore.finished);
    ASSERT_FALSE(restore.frames.empty());
    EXPECT_GE(restore.frames.front(), started + 5);
}

TEST(ShippedOutfit, EveryLineNamesAnItemOfItsSlotInTheShippedCatalogue) {
    // Parser's state is static and this test has no fixture, so it is reset here and again at the
    // end.
    Parser::reset();
    const auto streaming = testing::sourceDir() / "assets/StreamingAssets";
    ASSERT_TRUE(Parser::XmlCategories(files::readText(streaming / std::string(Parser::kItemsFile)).value()));
    testing::LogCapture log;
    Parser::LoadListItem(files::readText(streaming / std::string(Parser::kDefaultOutfitFile)).value());
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.warnings().empty()) << log.warnings().front();
    ASSERT_EQ(Parser::listItemDressed.size(), 12u);
    for (int slot = 0; slot < 12; ++slot) {
        const struct_ItemDressed& entry = Parser::listItemDressed[size_t(slot)];
        if (entry.itemName == "null") continue;
        SCOPED_TRACE(entry.itemName + "###" + std::to_string(entry.category));
        // "item_" has five characters, so "item_12" gives 12, the position within the list of its
        // category.
        int position = parseInt(entry.itemName.substr(5)).value();
        const auto& item = Parser::listCategories[size_t(entry.category)].listItems[size_t(position)];
        // An item's layer has to be the slot it is saved in; otherwise the shipped outfit would
        // list it on the wrong line.
        EXPECT_EQ(item->layerIndex, slot);
    }
    Parser::reset();
}

}  // namespace
}  // namespace atelier
