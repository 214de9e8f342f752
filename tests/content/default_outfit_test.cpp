// The default outfit that a first start puts on: twelve lines, one per layer slot, each naming a
// level-0 item of that very slot, and no two entries that exclude each other.
#include <gtest/gtest.h>

#include "engine/core/text.h"
#include "engine/io/files.h"
#include "shipped_content.h"

namespace atelier::testing {
namespace {

struct OutfitEntry {
    std::string itemName;
    int category = 0;
};

// Reads one line of the form name###category: "item_3###2" gives {"item_3", 2}. More or fewer than
// two fields, or a category that is no integer, gives nullopt.
std::optional<OutfitEntry> readEntry(std::string_view line) {
    auto fields = split(line, "###");
    if (fields.size() != 2) return std::nullopt;
    auto category = parseInt(fields[1]);
    if (!category) return std::nullopt;
    return OutfitEntry{fields[0], *category};
}

// The item an entry names, as the restore resolves it at the first start (level 0 only).
const ShippedItem* resolve(const std::vector<ShippedCategory>& categories, const OutfitEntry& entry) {
    // The number after the underscore is an index from 0 into the category's items, so "item_3" is
    // the fourth item.
    auto fields = split(entry.itemName, "_");
    if (fields.size() != 2 || fields[0] != "item") return nullptr;
    auto position = parseInt(fields[1]);
    if (!position || entry.category < 0 || entry.category >= static_cast<int>(categories.size()))
        return nullptr;
    const auto& items = categories[entry.category].items;
    if (*position < 0 || *position >= static_cast<int>(items.size())) return nullptr;
    const ShippedItem& item = items[*position];
    // The pointer leads into the caller's categories, which must outlive it and stay unchanged.
    return item.dayNotification == 0 ? &item : nullptr;
}

TEST(DefaultOutfit, NamesAVisibleItemOfEachFilledSlotAndNothingItsOwnItemsTakeOff) {
    auto text = files::readText(streamingAssetsDir() / "XML/DressedItem.txt");
    ASSERT_TRUE(text);
    ASSERT_TRUE(text->ends_with("\n"));
    EXPECT_FALSE(text->starts_with("\xEF\xBB\xBF")) << "no byte-order mark";
    std::string error;
    auto categories = readItemsFile(&error);
    ASSERT_TRUE(categories) << error;

    // The last newline is cut off first, so that it cannot add an empty thirteenth line to the
    // count.
    auto lines = split(text->substr(0, text->size() - 1), "\n");
    ASSERT_EQ(lines.size(), 12u);
    std::vector<const ShippedItem*> worn(12, nullptr);
    for (int slot = 0; slot < 12; ++slot) {
        SCOPED_TRACE(lines[slot]);
        auto entry = readEntry(lines[slot]);
        ASSERT_TRUE(entry) << "the restore stops at a line it cannot read";
        // An empty slot is written as "null" with category 0, and its place in worn stays nullptr.
        if (entry->itemName == "null") {
            EXPECT_EQ(entry->category, 0);
            continue;
        }
        worn[slot] = resolve(*categories, *entry);
        ASSERT_NE(worn[slot], nullptr) << "no level-0 item of that name";
        EXPECT_EQ(worn[slot]->layerIndex, slot);
    }
    // This needs a second pass: an item may hide a slot that comes after its own, so all slots
    // must be filled first. If the item in slot 1 belongs to a category that hides slot 3, worn[3]
    // must be null.
    for (const ShippedItem* item : worn) {
        if (!item) continue;
        for (const std::string& entry : (*categories)[item->category].hideItems) {
            auto slot = hiddenSlot(entry);
            ASSERT_TRUE(slot);
            EXPECT_EQ(worn[*slot], nullptr)
                << item->name << " takes off slot " << *slot << " of the same outfit";
        }
    }
    EXPECT_NE(worn[1], nullptr) << "a top";
    EXPECT_NE(worn[2], nullptr) << "a bottom";
}

}  // namespace
}  // namespace atelier::testing
