/*
 * Remembers one filter per category and the catalogue positions that pass it for one laid-out
 * category, all in static state shared by the callers. choose stores a filter, layOut builds the
 * positions from it, and itemPosition and rowOf translate between row and position. The
 * translations use the rows only while the laid-out category is the parser's current one.
 */
#include "browser/item_filter.h"

#include <algorithm>

#include "catalogue/catalogue_items.h"
#include "catalogue/parser.h"

namespace atelier {

std::string_view ItemFilter::nameOf(ItemFilterKind kind) {
    switch (kind) {
        case ItemFilterKind::All:
            return "All";
        case ItemFilterKind::Owned:
            return "Owned";
        case ItemFilterKind::New:
            return "New";
        case ItemFilterKind::OnSale:
            return "OnSale";
    }
    return "All";
}

bool ItemFilter::matches(ItemFilterKind kind, const struct_Item& item, std::int32_t salePercent) {
    switch (kind) {
        case ItemFilterKind::All:
            return true;
        case ItemFilterKind::Owned:
            return item.isFree;
        case ItemFilterKind::New:
            return item.isNew;
        case ItemFilterKind::OnSale:
            // With a sale percent of 0 nothing matches, whatever the item's price.
            return salePercent != 0 && !item.isFree;
    }
    return true;
}

ItemFilterKind ItemFilter::chosen(int category) {
    // Looked up with find, since [] would add an entry for a category that was merely asked about.
    auto found = chosen_.find(category);
    return found == chosen_.end() ? ItemFilterKind::All : found->second;
}

void ItemFilter::choose(int category, ItemFilterKind kind) {
    chosen_[category] = kind;
    if (category == category_) layOut(category);
}

int ItemFilter::layOut(int category) {
    category_ = category;
    rows_.clear();
    // category_ is already set here, so an index out of range counts as laid out with no rows.
    if (category < 0 || size_t(category) >= Parser::listCategories.size()) return 0;
    const ItemFilterKind kind = chosen(category);
    const auto& items = Parser::listCategories[size_t(category)].listItems;
    // Positions go in ascending, and null items are skipped. If just items 1 and 3 pass, the rows
    // are {1, 3}: row 1 gives position 3, and position 3 gives row 1.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] && matches(kind, *items[i], Parser::onSalePercent)) rows_.push_back(int(i));
    return rowCount();
}

int ItemFilter::itemPosition(int row) {
    if (category_ != Parser::currentCategory || row < 0 || row >= rowCount()) return row;
    return rows_[size_t(row)];
}

int ItemFilter::rowOf(int position) {
    if (category_ != Parser::currentCategory) return position;
    auto found = std::find(rows_.begin(), rows_.end(), position);
    return found == rows_.end() ? position : int(found - rows_.begin());
}

void ItemFilter::reset() {
    chosen_.clear();
    rows_.clear();
    category_ = -1;
}

}  // namespace atelier
