// ItemFilter: which items of a category the item list shows. The player picks one of four filters
// above the list (every item, the owned ones, the new ones, the ones on sale), one choice per
// category, kept while the game runs and forgotten at the next start.
//
// The list addresses its tiles by row; the filter turns a row into the item's position in its
// category (that position stays the item's identity everywhere else: the outfit file, the tile
// taps). The rows are taken when a category opens or a filter is chosen, and kept until then, so a
// purchase or a seen "new" badge does not pull a tile out from under the player's finger: the
// bought item stays where it is, showing no price, until the list is laid out again.
#pragma once
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

namespace atelier {

struct struct_Item;

enum class ItemFilterKind { All, Owned, New, OnSale };

class ItemFilter {
public:
    // The filters in the order of their chips, and each one's name in the chip objects' names.
    static constexpr ItemFilterKind kKinds[] = {ItemFilterKind::All, ItemFilterKind::Owned,
                                                ItemFilterKind::New, ItemFilterKind::OnSale};
    static std::string_view nameOf(ItemFilterKind kind);

    // Owned: free in the items file or bought. New: marked new by the last release and not tapped
    // since. On sale: not owned while the weekend discount is on (it lowers every price).
    static bool matches(ItemFilterKind kind, const struct_Item& item, std::int32_t salePercent);

    // The filter chosen for a category; All until the player picks another.
    static ItemFilterKind chosen(int category);
    // Picks the filter of `category` and takes its rows again when it is the one laid out.
    static void choose(int category, ItemFilterKind kind);
    // Takes the rows of `category` (of the visible catalogue) under its filter; the row count.
    static int layOut(int category);

    // The category whose rows are laid out, -1 before the first.
    static int category() { return category_; }
    // The rows laid out: the number of items that show.
    static int rowCount() { return int(rows_.size()); }
    // The position in its category of the item in `row`; a row outside the rows is given back
    // as it is, so that the list reaches whatever it reached before.
    static int itemPosition(int row);
    // The row of the item at `position`; the position itself when it is not laid out.
    static int rowOf(int position);

    static void reset();

private:
    static inline std::map<int, ItemFilterKind> chosen_;
    static inline std::vector<int> rows_;
    static inline int category_ = -1;
};

}  // namespace atelier
