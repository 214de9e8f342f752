// The shipped item catalogue: it reads as the game reads it, and its content keeps the promises
// the game relies on (release order, exclusions, the accessory category, the gift card's three
// thumbnails per release).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "shipped_content.h"

namespace atelier::testing {
namespace {

// Reads the catalogue anew for each test. A fatal failure in SetUp keeps the test body from
// running, so the tests use categories without checking that the read worked.
class ItemsFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto read = readItemsFile(&error);
        ASSERT_TRUE(read) << error;
        categories = std::move(*read);
    }

    std::set<int> slotsOf(const ShippedCategory& category) const {
        std::set<int> slots;
        for (const ShippedItem& item : category.items)
            slots.insert(item.layerIndex);
        return slots;
    }

    // An entry that names no slot fails the running test here but is left out of the set, so the
    // caller still gets the slots that could be read.
    std::set<int> hiddenSlotsOf(const ShippedCategory& category) const {
        std::set<int> slots;
        for (const std::string& entry : category.hideItems) {
            auto slot = hiddenSlot(entry);
            EXPECT_TRUE(slot) << category.name << ": hide-item '" << entry << "'";
            if (slot) slots.insert(*slot);
        }
        return slots;
    }

    std::vector<ShippedCategory> categories;
};

// One item of a category, its attributes changed or taken out as a case asks.
std::string oneItem(const std::map<std::string, std::string>& changes) {
    // Without changes this is a complete item that the reader must accept. The spaces in the price
    // and the capitals in isFree are there on purpose: the first case below relies on them to
    // cover lenient reading.
    std::map<std::string, std::string> attributes{
        {"name", "Tee"},        {"layerIndex", "1"},        {"texture", "Plain"}, {"model", "1_GEO_Tee"},
        {"material", "Cotton"}, {"thumbnail", "tee_a.png"}, {"isFree", "TRUE"},   {"price", " 0 "},
        {"red", "1"},           {"green", "0.5"},           {"blue", "0.25"},     {"redDecal", "0"},
        {"greenDecal", "0"},    {"blueDecal", "0"},         {"scaleTiling", "1"}, {"dayNotification", "0"}};
    for (const auto& [key, value] : changes) {
        // An empty value removes the attribute, so {"price", ""} gives an item with no price at
        // all, not one with price="".
        if (value.empty()) {
            attributes.erase(key);
        } else {
            attributes[key] = value;
        }
    }
    // Values go into the XML unescaped, so a change must not contain a double quote, an ampersand
    // or a less-than sign.
    std::string item = "<item";
    for (const auto& [key, value] : attributes)
        item += " " + key + "=\"" + value + "\"";
    return "<c><category name=\"Tops\">" + item + "/></category></c>";
}

TEST(ItemsFileReader, ReadsWhatTheGameReadsAndRefusesTheRest) {
    std::string error;
    auto fine = readItemsText(oneItem({}), &error);
    ASSERT_TRUE(fine) << error;
    EXPECT_TRUE((*fine)[0].items[0].isFree) << "any letter case, white space around numbers";

    struct Case {
        const char* what;
        const char* attribute;
        const char* value;  // empty: the attribute is left out
    };
    for (Case c :
         {Case{"no price", "price", ""}, Case{"a comma decimal", "red", "0,5"},
          Case{"a yes for a boolean", "isFree", "yes"}, Case{"a decimal slot", "layerIndex", "1.5"}}) {
        SCOPED_TRACE(c.what);
        std::string message;
        // Each case differs from the accepted item in one attribute only, so that attribute is
        // what causes the refusal.
        EXPECT_FALSE(readItemsText(oneItem({{c.attribute, c.value}}), &message));
        // The message has to name the attribute; otherwise a refusal for an unrelated reason would
        // pass as well.
        EXPECT_NE(message.find(c.attribute), std::string::npos) << message;
    }
}

TEST_F(ItemsFile, HasAtLeastEightCategoriesThatAllHoldItems) {
    EXPECT_GE(categories.size(), 8u);
    for (const ShippedCategory& category : categories) {
        SCOPED_TRACE(category.name);
        EXPECT_FALSE(category.name.empty());
        EXPECT_FALSE(category.items.empty());
    }
}

TEST_F(ItemsFile, TheFifthCategoryHoldsTheAccessoriesWithResetButtons) {
    ASSERT_GE(categories.size(), 5u);
    // Index 4 is the fifth category. Its slots skip 5, which lies between the accessory slots but
    // belongs to another category.
    EXPECT_EQ(slotsOf(categories[4]), (std::set<int>{4, 6, 7, 8}));
    for (std::size_t i = 0; i < categories.size(); ++i) {
        if (i == 4) continue;
        for (int slot : slotsOf(categories[i])) {
            // True for exactly those slots from 0 to 11 that are not 4, 6, 7 or 8.
            EXPECT_TRUE(slot < 4 || slot == 5 || slot > 8)
                << categories[i].name << " holds accessory slot " << slot;
        }
    }
}

TEST_F(ItemsFile, EverySlotCanBeDressed) {
    std::set<int> slots;
    for (const ShippedCategory& category : categories)
        slots.merge(slotsOf(category));
    // Comparing whole sets works both ways: a slot that no item fills fails, and so does a slot
    // number outside 0 to 11.
    EXPECT_EQ(slots, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(ItemsFile, TopsAndBottomsTakeOffTheDressAndADressTakesOffBoth) {
    for (const ShippedCategory& category : categories) {
        SCOPED_TRACE(category.name);
        const std::set<int> slots = slotsOf(category);
        const std::set<int> hidden = hiddenSlotsOf(category);
        // Categories are recognised by the slots their items use, not by name: all items in slot 1
        // or all in slot 2 must hide 3, and all in slot 3 must hide 1 and 2.
        if (slots == std::set<int>{1} || slots == std::set<int>{2}) {
            EXPECT_EQ(hidden, std::set<int>{3});
        } else if (slots == std::set<int>{3}) {
            EXPECT_EQ(hidden, (std::set<int>{1, 2}));
        } else {
            // Only model slots can be taken off, and nothing else excludes anything.
            EXPECT_TRUE(hidden.empty());
        }
        // The hide list belongs to the category, so it applies to all its items alike, whatever
        // slot each one goes in.
        EXPECT_TRUE(slots.size() == 1 || hidden.empty()) << "a category that mixes slots cannot exclude";
    }
}

TEST_F(ItemsFile, ReleasedItemsJoinAtTheEndOfTheirCategory) {
    for (const ShippedCategory& category : categories) {
        SCOPED_TRACE(category.name);
        // Equal neighbours are allowed, so levels 0, 0, 2, 2, 5 pass and 0, 3, 2 fails. Entries
        // such as item_3 in the default outfit count positions, and an item inserted further up
        // would shift them.
        EXPECT_TRUE(std::is_sorted(category.items.begin(), category.items.end(),
                                   [](const ShippedItem& a, const ShippedItem& b) {
                                       return a.dayNotification < b.dayNotification;
                                   }));
        // front() needs at least one item. With the list sorted, the first item has the lowest
        // level, so if it is not 0 then no item of the category is.
        ASSERT_FALSE(category.items.empty());
        EXPECT_EQ(category.items.front().dayNotification, 0)
            << "the category shows nothing at the first start";
    }
}

TEST_F(ItemsFile, EveryReleaseFromOneToFifteenBringsAtLeastThreeItems) {
    std::map<int, int> perLevel;
    for (const ShippedCategory& category : categories) {
        for (const ShippedItem& item : category.items)
            ++perLevel[item.dayNotification];
    }
    // The map is ordered by level, so its first and last keys are the lowest and highest levels in
    // use.
    EXPECT_GE(perLevel.begin()->first, 0);
    EXPECT_LE(perLevel.rbegin()->first, 15) << "the calendar never reaches levels above 15";
    for (int level = 1; level <= 15; ++level) {
        // operator[] adds a level that no item has with a count of 0, so a gap in the releases
        // fails here like a release that is too small.
        EXPECT_GE(perLevel[level], 3) << "level " << level << ": the gift card shows three thumbnails";
    }
}

TEST_F(ItemsFile, ItemsAreFreeOrPricedAndPricesAreAffordable) {
    int free = 0;
    int priced = 0;
    for (const ShippedCategory& category : categories) {
        for (const ShippedItem& item : category.items) {
            SCOPED_TRACE(item.name);
            if (item.isFree) {
                ++free;
                // The flag and the price must agree: a free item costs 0, and any other costs 1 to
                // 1000.
                EXPECT_EQ(item.price, 0);
                continue;
            }
            ++priced;
            EXPECT_GT(item.price, 0) << "a priced item of 0 coins would still need its BUY button";
            EXPECT_LE(item.price, 1000) << "more than a new player's starting coins";
        }
    }
    EXPECT_GT(free, 0);
    EXPECT_GT(priced, 0);
}

TEST_F(ItemsFile, ThumbnailsAreUniqueAndOnlyColourwaysShareAPurchase) {
    // What the items with one thumbnail stem have in common: how many there are, and the distinct
    // models they name.
    struct Stem {
        int items = 0;
        std::set<std::string> models;
    };
    std::set<std::string> thumbnails;
    std::map<std::string, Stem> stems;
    for (const ShippedCategory& category : categories) {
        for (const ShippedItem& item : category.items) {
            SCOPED_TRACE(item.thumbnail);
            EXPECT_TRUE(item.thumbnail.size() > 4 && item.thumbnail.ends_with(".png"))
                << "the tile drops a four-character suffix to find the thumbnail material";
            // insert reports false in second when the name was already in the set, whichever
            // category it came from.
            EXPECT_TRUE(thumbnails.insert(item.thumbnail).second) << "two items share one thumbnail";
            Stem& stem = stems[thumbnailStem(item.thumbnail)];
            ++stem.items;
            stem.models.insert(item.model);
        }
    }
    int shared = 0;
    for (const auto& [name, stem] : stems) {
        // Several items may share a stem as long as they name the same model. An item without a
        // model adds the empty string, which counts as one value, so a stem made up only of such
        // items passes.
        EXPECT_EQ(stem.models.size(), 1u) << name << ": buying one style would buy a different one";
        if (stem.items > 1) ++shared;
    }
    // At least two stems must cover several items, or the rule above would have nothing to prove.
    EXPECT_GE(shared, 2) << "colourways that are bought once";
}

TEST_F(ItemsFile, EachSlotNamesWhatItUses) {
    for (const ShippedCategory& category : categories) {
        for (const ShippedItem& item : category.items) {
            SCOPED_TRACE(item.name);
            ASSERT_GE(item.layerIndex, 0);
            ASSERT_LE(item.layerIndex, 11);
            // Slots 0 to 8 need a model and 9 to 11 must have none; slots 0 to 10 need a texture
            // and 11 must have none. Comparing the two booleans catches both a missing name and a
            // superfluous one.
            const bool modelSlot = item.layerIndex <= 8;
            EXPECT_EQ(!item.model.empty(), modelSlot);
            EXPECT_EQ(!item.texture.empty(), item.layerIndex <= 10) << "skin tones use their colour alone";
            if (item.layerIndex == 4) {
                EXPECT_GE(item.model.size(), 4u) << "a bag's last two characters choose its holder";
            }
        }
    }
}

}  // namespace
}  // namespace atelier::testing
