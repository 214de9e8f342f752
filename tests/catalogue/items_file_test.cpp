/*
 * Feeds items XML to Parser::XmlCategories and checks the two catalogues that come out.
 * listFullCategories holds what the file lists; listCategories has the same categories in the same
 * order, but only the items released at the stored dayNotification level, and both point at the
 * same item objects. Purchases and new badges are looked up in the preferences during the load, so
 * tests write those keys before loadCatalogue(). The keys themselves are tested without a game,
 * and the shipped file is parsed last.
 */
#include <gtest/gtest.h>

#include "catalogue/catalogue_game.h"
#include "catalogue/item_keys.h"
#include "catalogue/my_player.h"
#include "catalogue/parser.h"
#include "engine/prefs/pref_store.h"

namespace atelier {
namespace {

using testing::CatalogueGame;
using testing::fixtureText;

class ItemsFileTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the game has already started and cannot
    // overwrite the name. It also undoes the "ana" that one test sets.
    ItemsFileTest() { MyPlayer::myUser = "guest"; }

    CatalogueGame game;
};

TEST_F(ItemsFileTest, ReadsEveryCategoryAndEveryAttribute) {
    // Must exist before the load, since it keeps only lines written during its lifetime.
    testing::LogLines log;
    game.loadCatalogue();
    ASSERT_EQ(Parser::listFullCategories.size(), 3u);
    EXPECT_TRUE(log.contains("Zavrseno XmlCategories : 3"));

    const Category& tops = Parser::listFullCategories[0];
    EXPECT_EQ(tops.name, "Tops");
    ASSERT_EQ(tops.listItems.size(), 5u);
    const struct_Item& tee = *tops.listItems[0];
    EXPECT_EQ(tee.name, "White tee");
    EXPECT_EQ(tee.type, "Tops");
    EXPECT_EQ(tee.typeIndex, 0);
    EXPECT_EQ(tee.layerIndex, 1);
    EXPECT_EQ(tee.texture, "Plain");
    EXPECT_EQ(tee.model, "1_GEO_Odeca_Majica01");
    EXPECT_EQ(tee.material, "Cotton");
    EXPECT_EQ(tee.thumbnail, "top01_white.png");
    EXPECT_TRUE(tee.isFree);
    EXPECT_EQ(tee.price, 0);
    EXPECT_EQ(tee.color, (Color{0.96f, 0.95f, 0.93f, 1}));
    EXPECT_EQ(tee.colorDecal, (Color{0.16f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(tee.scaleTiling, 2);
    EXPECT_EQ(tee.dayNotification, 0);
    EXPECT_FALSE(tee.isBlank);
    ASSERT_NE(tee.listTypeToDisabled, nullptr);
    EXPECT_EQ(*tee.listTypeToDisabled, std::vector<std::string>{"dress_3"});
    // One list per category, shared by its items.
    EXPECT_EQ(tops.listItems[4]->listTypeToDisabled, tee.listTypeToDisabled);

    const Category& dresses = Parser::listFullCategories[2];
    // typeIndex is the category's position with empty ones counted: Tops is 0, Empty takes 1,
    // Dresses is 2.
    EXPECT_EQ(dresses.listItems[0]->typeIndex, 2);
    EXPECT_EQ(*dresses.listItems[0]->listTypeToDisabled, (std::vector<std::string>{"top_1", "bottom_2"}));
}

// The thousands separator is accepted in decimals only: the bad-content cases below expect an
// integer price of "1,000" to be refused.
TEST_F(ItemsFileTest, NumbersReadTheSameOnEveryLocale) {
    game.loadCatalogue();
    const auto& tops = Parser::listFullCategories[0].listItems;
    // White space around numbers, "," as a thousands separator, channels not clamped.
    EXPECT_EQ(tops[1]->color, (Color{1000.5f, 0, -0.25f, 1}));
    EXPECT_EQ(tops[1]->scaleTiling, 1);
    EXPECT_EQ(tops[3]->price, 150);
    EXPECT_FALSE(tops[2]->isFree);  // " FALSE "
}

// Positions must agree between the two catalogues. Dropping Empty from the visible one would move
// Dresses from 2 to 1, and currentCategory would pick the wrong list.
TEST_F(ItemsFileTest, ACategoryWithoutItemsStillCounts) {
    game.loadCatalogue();
    ASSERT_EQ(Parser::listCategories.size(), 3u);
    EXPECT_EQ(Parser::listFullCategories[1].name, "Empty");
    EXPECT_TRUE(Parser::listFullCategories[1].listItems.empty());
    EXPECT_EQ(Parser::listCategories[1].name, "Empty");
    EXPECT_TRUE(Parser::listCategories[1].listItems.empty());
}

// Level 1 releases three of the five tops. The pointers are compared, not the contents, because a
// change made through one catalogue has to reach the other.
TEST_F(ItemsFileTest, TheVisibleCatalogueSharesTheFullCataloguesItems) {
    game.prefs().setInt("dayNotification", 1);
    game.loadCatalogue();
    const auto& visible = Parser::listCategories[0].listItems;
    ASSERT_EQ(visible.size(), 3u);
    for (size_t p = 0; p < visible.size(); ++p)
        EXPECT_EQ(visible[p], Parser::listFullCategories[0].listItems[p]);
    visible[2]->isFree = true;
    EXPECT_TRUE(Parser::listFullCategories[0].listItems[2]->isFree);
}

// The price does not decide: tops[1] costs 0 and is still not free, because the file says "false"
// and no purchase is stored.
TEST_F(ItemsFileTest, OnlyTheFileOrAPurchaseMakesAnItemFree) {
    game.prefs().setInt(purchaseKey("top03_a.png", "guest"), 1);
    game.loadCatalogue();
    const auto& tops = Parser::listFullCategories[0].listItems;
    EXPECT_FALSE(tops[1]->isFree);  // "false" with price 0
    // top03_a and top03_b share the stem top03 and with it the purchase.
    EXPECT_TRUE(tops[2]->isFree);
    EXPECT_TRUE(tops[3]->isFree);
    EXPECT_FALSE(tops[4]->isFree);
}

// The stored key is top05.png_guest, while the load looks for top05.png_ana, so one user's
// purchase does not count for another.
TEST_F(ItemsFileTest, ThePurchaseKeyHoldsTheUserName) {
    MyPlayer::myUser = "ana";
    game.prefs().setInt(purchaseKey("top05.png", "guest"), 1);
    game.loadCatalogue();
    EXPECT_FALSE(Parser::listFullCategories[0].listItems[4]->isFree);
}

// A badge key holds the full thumbnail name, so marking top03_a leaves top03_b unmarked, although
// the two share a purchase.
TEST_F(ItemsFileTest, NewItemKeysMarkReleasedItemsOnly) {
    game.prefs().setInt(newItemKey("top01_white.png"), 1);  // level 0: never new
    game.prefs().setInt(newItemKey("top03_a.png"), 1);
    game.loadCatalogue();
    const auto& tops = Parser::listFullCategories[0].listItems;
    EXPECT_FALSE(tops[0]->isNew);
    EXPECT_TRUE(tops[2]->isNew);
    EXPECT_FALSE(tops[3]->isNew);
}

// The stem ends at the first underscore, so a_b_c.png gives "a". A name without one is kept whole,
// extension included.
TEST(ItemKeys, StemsAndKeys) {
    EXPECT_EQ(thumbnailStem("top3_a.png"), "top3");
    EXPECT_EQ(thumbnailStem("top5.png"), "top5.png");
    EXPECT_EQ(thumbnailStem("a_b_c.png"), "a");
    EXPECT_EQ(purchaseKey("top3_a.png", "guest"), "top3_guest");
    EXPECT_EQ(purchaseKey("top5.png", "guest"), "top5.png_guest");
    EXPECT_EQ(newItemKey("top3_a.png"), "newtop3_a.png");
}

TEST(ItemKeys, KeysWrittenIntoOneBufferAreTheSameKeys) {
    struct Case {
        const char* thumbnail;
        const char* purchase;
        const char* isNew;
    };
    // Long keys first, then shorter ones, so that a buffer left with the last key's tail shows.
    std::string buffer;
    for (const Case& c : {
             // The stem is a single letter here, so the buffer goes from a 7-character purchase
             // key to a 46-character badge key. The next row's purchase key has 35 characters and
             // must shed the longer tail.
             Case{"a_much_longer_thumbnail_than_the_others.png", "a_guest",
                  "newa_much_longer_thumbnail_than_the_others.png"},
             Case{"evening-gown-in-midnight-blue_02.png", "evening-gown-in-midnight-blue_guest",
                  "newevening-gown-in-midnight-blue_02.png"},
             Case{"top3_a.png", "top3_guest", "newtop3_a.png"},
             Case{"top5.png", "top5.png_guest", "newtop5.png"},
             Case{"_a.png", "_guest", "new_a.png"},
             Case{"", "_guest", "new"},
         }) {
        SCOPED_TRACE(c.thumbnail);
        EXPECT_EQ(purchaseKey(c.thumbnail, "guest", buffer), c.purchase);
        EXPECT_EQ(purchaseKey(c.thumbnail, "guest"), c.purchase);
        EXPECT_EQ(newItemKey(c.thumbnail, buffer), c.isNew);
        EXPECT_EQ(newItemKey(c.thumbnail), c.isNew);
    }
}

// Equal text is not enough: sharedWith() asks whether two items hold the same stored text. Items
// of one category share its name, and tops 0 and 3 share "Cotton".
TEST_F(ItemsFileTest, EveryItemHoldsItsCategorysNameAndOneTextPerMaterial) {
    game.prefs().setInt("dayNotification", 15);
    game.loadCatalogue();
    for (size_t c = 0; c < Parser::listFullCategories.size(); ++c) {
        const Category& category = Parser::listFullCategories[c];
        SCOPED_TRACE(category.name);
        EXPECT_EQ(Parser::listCategories[c].name, category.name);
        for (const auto& item : category.listItems) {
            EXPECT_EQ(item->type, category.name);
            // front() is reached only inside the loop, so the category without items does not call
            // it.
            EXPECT_TRUE(item->type.sharedWith(category.listItems.front()->type)) << "one name per category";
        }
    }
    const auto& tops = Parser::listFullCategories[0].listItems;
    const auto& dresses = Parser::listFullCategories[2].listItems;
    EXPECT_EQ(dresses[1]->type, "Dresses");
    EXPECT_FALSE(tops[0]->type.sharedWith(dresses[0]->type));
    EXPECT_EQ(tops[3]->material, "Cotton");
    EXPECT_TRUE(tops[3]->material.sharedWith(tops[0]->material));
    EXPECT_EQ(tops[4]->material, "Silk");
    EXPECT_EQ(dresses[1]->material, "Satin");
    EXPECT_EQ(std::string(tops[4]->material) + "/" + std::string(dresses[1]->type), "Silk/Dresses");
}

TEST_F(ItemsFileTest, PurchasesAndNewBadgesShowThroughBothCatalogues) {
    game.prefs().setInt("dayNotification", 1);
    game.loadCatalogue();
    MyPlayer::myMoney = 1000;
    // A copy of the shared pointer, so it stays valid when the visible list is rebuilt below.
    const auto bought = Parser::listCategories[0].listItems[2];  // top03_a, 120 coins
    ASSERT_FALSE(bought->isFree);
    ASSERT_TRUE(Parser::buyItem(bought));
    EXPECT_TRUE(Parser::listFullCategories[0].listItems[2]->isFree);
    EXPECT_TRUE(game.prefs().hasKey("top03_guest"));

    game.prefs().setInt("dayNotification", 2);
    // Applies the raised level without parsing again: three visible tops become four, and the one
    // just released is marked new and gets its badge key.
    Parser::LoadCurrentCategories();
    const auto& full = Parser::listFullCategories[0].listItems;
    const auto& visible = Parser::listCategories[0].listItems;
    ASSERT_EQ(visible.size(), 4u);
    EXPECT_EQ(visible[3], full[3]) << "the released item is the full catalogue's own";
    EXPECT_TRUE(full[3]->isNew);
    EXPECT_TRUE(game.prefs().hasKey("newtop03_b.png"));
    visible[3]->isNew = false;
    EXPECT_FALSE(full[3]->isNew);
}

// A held item must stay readable after its catalogue is gone, its shared texts included. It must
// not keep the rest alive either, which the weak pointer to an item of another category checks.
TEST_F(ItemsFileTest, AnItemHeldOutlivesTheCatalogueThatItCameFrom) {
    game.prefs().setInt("dayNotification", 15);
    game.loadCatalogue();
    std::shared_ptr<struct_Item> held = Parser::listCategories[2].listItems[1];
    std::weak_ptr<struct_Item> other = Parser::listCategories[0].listItems[0];
    Parser::reset();
    game.loadCatalogue();  // a new catalogue takes the freed memory, if anything was freed
    EXPECT_EQ(held->name, "Gala dress");
    EXPECT_EQ(held->type, "Dresses");
    EXPECT_EQ(held->thumbnail, "dress02_a.png");
    EXPECT_EQ(held->price, 900);
    EXPECT_NE(held, Parser::listFullCategories[2].listItems[1]);
    EXPECT_TRUE(other.expired()) << "another category's items go with their catalogue";
    held.reset();
}

// Categories completed before the fault stay in the full catalogue, so categoriesKept is 1 where
// only the second one is bad. The visible catalogue is filled only after a parse that succeeds.
TEST_F(ItemsFileTest, BadContentEndsTheParseWhereItIs) {
    struct Case {
        const char* what;
        std::string text;
        size_t categoriesKept;
        const char* logged;
    };
    const std::string good = R"(<category name="A"><item name="a" layerIndex="1" texture="t" model="m"
        material="x" thumbnail="a_1.png" isFree="true" price="0" red="1" green="1" blue="1" redDecal="0"
        greenDecal="0" blueDecal="0" scaleTiling="1" dayNotification="0"/></category>)";
    // Builds category A unchanged, then a copy named B with one attribute altered. The text in
    // from must occur in good, or find() returns npos and replace() throws. 8 is the length of
    // name="A"; the search is case-sensitive and so passes over the item's name="a".
    auto secondWith = [&](const std::string& from, const std::string& to) {
        std::string bad = good;
        bad.replace(bad.find(from), from.size(), to);
        return "<c>" + good + bad.replace(bad.find("name=\"A\""), 8, "name=\"B\"") + "</c>";
    };
    for (const Case& c : {
             Case{"not XML", "<c><category name=\"A\">", 0, "items.xml:1:"},
             Case{"no root element", "<!-- nothing -->", 0, "No document element"},
             Case{"missing attribute", secondWith("price=\"0\" ", ""), 1, "no \"price\" attribute"},
             Case{"integer with a fraction", secondWith("price=\"0\"", "price=\"1.5\""), 1,
                  "\"price\" is not an integer"},
             Case{"integer with a separator", secondWith("price=\"0\"", "price=\"1,000\""), 1,
                  "\"price\" is not"},
             Case{"decimal comma only", secondWith("red=\"1\"", "red=\"abc\""), 1,
                  "\"red\" is not a decimal"},
             Case{"yes is no boolean", secondWith("isFree=\"true\"", "isFree=\"yes\""), 1,
                  "\"isFree\" is not"},
         }) {
        SCOPED_TRACE(c.what);
        // The lists are static; emptying them makes the count below belong to this case alone.
        Parser::reset();
        testing::LogLines log;
        EXPECT_FALSE(Parser::XmlCategories(c.text, "items.xml"));
        EXPECT_EQ(Parser::listFullCategories.size(), c.categoriesKept);
        EXPECT_TRUE(Parser::listCategories.empty()) << "nothing is released after a failed parse";
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_FALSE(log.contains("Zavrseno XmlCategories"));
    }
}

// Loading opens no category, so getItem() returns a blank item, not null. Its listTypeToDisabled
// is null, so a caller has to test that pointer before reading the list.
TEST_F(ItemsFileTest, WithoutAnOpenCategoryGetItemIsBlank) {
    game.loadCatalogue();
    auto blank = Parser::getItem(0);
    ASSERT_NE(blank, nullptr);
    EXPECT_TRUE(blank->isBlank);
    EXPECT_EQ(blank->listTypeToDisabled, nullptr);
    EXPECT_EQ(blank->color, (Color{0, 0, 0, 0}));
    EXPECT_FALSE(blank->isFree);
    EXPECT_NE(Parser::getItem(0), blank) << "a new blank item each time";

    // From here the index counts into the visible list of category 2, and the catalogue's own item
    // comes back, not a copy.
    Parser::currentCategory = 2;
    EXPECT_EQ(Parser::getItem(0), Parser::listCategories[2].listItems[0]);
}

// Beyond parsing, the real file has to keep levels from falling within a category; equal
// neighbours are fine, and a category with fewer than two items has no pair to compare.
TEST_F(ItemsFileTest, TheShippedCatalogueParses) {
    auto text =
        files::readText(testing::sourceDir() / "assets/StreamingAssets" / std::string(Parser::kItemsFile));
    ASSERT_TRUE(text.has_value());
    ASSERT_TRUE(Parser::XmlCategories(*text));
    ASSERT_FALSE(Parser::listFullCategories.empty());
    for (const Category& category : Parser::listFullCategories) {
        SCOPED_TRACE(category.name);
        // Released items join at the end only when each category lists its items by rising level.
        for (size_t p = 1; p < category.listItems.size(); ++p)
            EXPECT_LE(category.listItems[p - 1]->dayNotification, category.listItems[p]->dayNotification);
        for (const auto& item : category.listItems) {
            EXPECT_GE(item->layerIndex, 0);
            // Layers count from 0, so kSlotCount itself is already out of range.
            EXPECT_LT(item->layerIndex, Parser::kSlotCount);
        }
    }
    // Summed over the categories, because a single one may have nothing to show at level 0.
    size_t visible = 0;
    for (const Category& category : Parser::listCategories)
        visible += category.listItems.size();
    EXPECT_GT(visible, 0u) << "a first start shows the level-0 items";
}

}  // namespace
}  // namespace atelier
