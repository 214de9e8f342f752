// The catalogue's records: an item, a category with its items, and one slot of the saved outfit.
// Items are shared: the full and the visible catalogue hold the very same objects, so a purchase
// (isFree) or a seen "new" badge (isNew) made through one view shows through the other.
//
// A catalogue can hold a hundred thousand items, so the texts that many items repeat are held once:
// every item of a category holds its category's name, items of one material hold one text.
#pragma once
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace atelier {

// A text that never changes, held by many records at the price of a pointer. Reads as a string.
class SharedText {
public:
    SharedText() = default;
    SharedText(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}
    SharedText(const char* text) : SharedText(std::string(text)) {}

    const std::string& str() const { return text_ ? *text_ : none(); }
    operator const std::string&() const { return str(); }
    bool empty() const { return str().empty(); }
    // The same text object, not only the same letters.
    bool sharedWith(const SharedText& other) const { return text_ == other.text_; }

    friend bool operator==(const SharedText& a, std::string_view b) { return std::string_view(a.str()) == b; }
    friend std::ostream& operator<<(std::ostream& out, const SharedText& text) { return out << text.str(); }

private:
    static const std::string& none() {
        static const std::string nothing;
        return nothing;
    }
    std::shared_ptr<const std::string> text_;
};

struct struct_Item {
    std::string name;             // carried from the file; the wardrobe names looks by it
    SharedText type;              // the name of the item's category, one text per category
    std::int32_t typeIndex = 0;   // position of the category in the items file
    std::int32_t layerIndex = 0;  // the layer slot on the doll, 0 to 11
    std::string texture;          // under "GenTextures/" (slots 0 to 8) or "SminkaTexture/" (9, 10)
    std::string model;            // under "FBX/"
    SharedText material;          // carried from the file; nothing reads it
    // The slots that putting on an item of this category takes off ("dress_3"); one list per
    // category, shared by its items. None on the blank item.
    std::shared_ptr<const std::vector<std::string>> listTypeToDisabled;
    Color color{0, 0, 0, 0};
    Color colorDecal{0, 0, 0, 0};
    std::int32_t scaleTiling = 0;
    std::string thumbnail;   // "top3_a.png": ends in a four-character suffix; the stem of the item's keys
    std::int32_t price = 0;  // before any sale discount
    bool isFree = false;     // free in the file, or bought
    bool isNew = false;      // shows the "new" badge
    std::int32_t dayNotification = 0;  // the release level that shows the item; 0 from the first start
    // Only the blank item that Parser::getItem hands out while no category is open: its texts are
    // absent, not empty, and a tile leaves its picture as it was.
    bool isBlank = false;
};

struct Category {
    std::string name;
    std::vector<std::shared_ptr<struct_Item>> listItems;
};

// One layer slot of the saved outfit: "item_" + the item's position in its visible category and
// the category's position in the visible catalogue, or "null" and 0 for an empty slot.
struct struct_ItemDressed {
    std::string itemName;
    std::int32_t category = 0;

    bool operator==(const struct_ItemDressed&) const = default;
};

}  // namespace atelier
