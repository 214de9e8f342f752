// The preference keys that belong to an item, built from its thumbnail: the purchase key marks an
// item as bought (for the current user), the new-item key marks it as new. Only their presence
// counts.
#pragma once
#include <string>
#include <string_view>

namespace atelier {

// The thumbnail before its first "_" ("top3" for "top3_a.png"); the whole thumbnail without one.
// Colourways of one style share their stem, and with it their purchase.
std::string thumbnailStem(std::string_view thumbnail);
// Stem + "_" + user: "top3_guest".
std::string purchaseKey(std::string_view thumbnail, std::string_view user);
// "new" + thumbnail: "newtop3_a.png".
std::string newItemKey(std::string_view thumbnail);

// The same keys written over `buffer`, for loops that look up the keys of many items with one
// buffer instead of a new string per item. The view lasts until the buffer changes.
std::string_view purchaseKey(std::string_view thumbnail, std::string_view user, std::string& buffer);
std::string_view newItemKey(std::string_view thumbnail, std::string& buffer);

}  // namespace atelier
