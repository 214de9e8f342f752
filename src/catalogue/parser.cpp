#include "catalogue/parser.h"

#include <algorithm>

#include "catalogue/item_keys.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/prefs/pref_store.h"
#include "game_services/game_engine.h"

namespace atelier {
namespace {

constexpr std::string_view kLevelKey = "dayNotification";

// The stored release level; a first start stores 0, so that later steps have a level to raise.
int storedLevel() {
    PrefStore* prefs = gamePrefs();
    if (!prefs) return 0;
    if (!prefs->hasKey(kLevelKey)) {
        prefs->setInt(kLevelKey, 0);
        prefs->save();
        return 0;
    }
    return prefs->getInt(kLevelKey);
}

// The visible items are a leading run of the full ones (the file lists them by rising level), but
// each item is tested on its own, so that a file out of order still shows only released items.
void buildVisibleCatalogue(int level) {
    Parser::listCategories.reserve(Parser::listFullCategories.size());
    for (const Category& full : Parser::listFullCategories) {
        auto released = [level](const std::shared_ptr<struct_Item>& item) {
            return item->dayNotification <= level;
        };
        Category visible{full.name, {}};
        visible.listItems.reserve(
            size_t(std::count_if(full.listItems.begin(), full.listItems.end(), released)));
        for (const auto& item : full.listItems)
            if (released(item)) visible.listItems.push_back(item);
        Parser::listCategories.push_back(std::move(visible));
    }
}

void markNew(struct_Item& item) {
    item.isNew = true;
    if (PrefStore* prefs = gamePrefs()) {
        prefs->setInt(newItemKey(item.thumbnail), 1);
        prefs->save();
    }
}

// Calls `visit` for every item of the full catalogue that is not visible yet, category by
// category, in file order.
template <class Visit>
void forEachHiddenItem(Visit visit) {
    size_t count = std::min(Parser::listFullCategories.size(), Parser::listCategories.size());
    for (size_t i = 0; i < count; ++i) {
        const auto& full = Parser::listFullCategories[i].listItems;
        auto& visible = Parser::listCategories[i].listItems;
        for (size_t p = visible.size(); p < full.size(); ++p)
            visit(full[p], visible);
    }
}

}  // namespace

void Parser::LoadCurrentCategories() {
    int level = storedLevel();
    if (listCategories.empty()) {
        buildVisibleCatalogue(level);
        return;
    }
    materials.clear();
    forEachHiddenItem([level](const std::shared_ptr<struct_Item>& item, auto& visible) {
        if (item->dayNotification != level) return;
        materials.push_back(item->thumbnail);
        markNew(*item);
        // Appending does not move the scan: it started behind the items visible before it.
        visible.push_back(item);
    });
}

void Parser::SetNextMaterials() {
    PrefStore* prefs = gamePrefs();
    int next = prefs && prefs->hasKey(kLevelKey) ? prefs->getInt(kLevelKey) + 1 : 1;
    materials.clear();
    forEachHiddenItem([next](const std::shared_ptr<struct_Item>& item, auto&) {
        if (item->dayNotification == next) materials.push_back(item->thumbnail);
    });
}

std::shared_ptr<struct_Item> Parser::getItem(int index) {
    if (currentCategory >= 0 && size_t(currentCategory) < listCategories.size()) {
        const auto& items = listCategories[size_t(currentCategory)].listItems;
        if (index >= 0 && size_t(index) < items.size()) return items[size_t(index)];
        log::warn(str("Parser: no item ", index, " in category ", currentCategory, "; a blank item instead"));
    }
    auto blank = std::make_shared<struct_Item>();
    blank->isBlank = true;
    return blank;
}

void Parser::reset() {
    isInterfaceBusy = false;
    onSalePercent = 0;
    currentCategory = -1;
    listCameraMove.clear();
    listCategories.clear();
    listFullCategories.clear();
    listItemDressed.clear();
    outfitUnsaved = false;
    materials.clear();
}

}  // namespace atelier
