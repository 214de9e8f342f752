// The purchase of an item with coins: the wallet pays the shown price, and the purchase key makes
// the item free at every later start. Colourways of one style share their thumbnail stem and with
// it their purchase key: buying one owns them all at once, and a key that is owned already is
// never paid for again.
#include "catalogue/catalogue_items.h"
#include "catalogue/item_keys.h"
#include "catalogue/my_player.h"
#include "catalogue/parser.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/prefs/pref_store.h"
#include "game_services/game_engine.h"

namespace atelier {
namespace {

bool keyOwned(const struct_Item& item) {
    PrefStore* prefs = gamePrefs();
    return prefs && prefs->hasKey(purchaseKey(item.thumbnail, MyPlayer::myUser));
}

// Every item of the full catalogue that shares the stem becomes free for the rest of the run, as
// the purchase key makes it at the next start.
void ownEveryColourway(const std::string& stem) {
    for (Category& category : Parser::listFullCategories)
        for (const auto& item : category.listItems)
            if (item && thumbnailStem(item->thumbnail) == stem) item->isFree = true;
}

void recordBought(const struct_Item& item) {
    const std::string stem = thumbnailStem(item.thumbnail);
    if (PrefStore* prefs = gamePrefs())
        prefs->setInt(purchaseKey(item.thumbnail, MyPlayer::myUser), 1);  // saved with the wallet
    else
        log::warn(str("Parser: no preference store; the purchase of ", stem, " lasts this run only"));
    if (MyPlayer::myDataUpdateParseList == "clear")
        MyPlayer::myDataUpdateParseList = stem;
    else
        MyPlayer::myDataUpdateParseList += "#" + stem;
    MyPlayer::SetMyDataUpdateParse();
}

}  // namespace

bool Parser::buyItem(const std::shared_ptr<struct_Item>& tempItem) {
    if (!tempItem) return false;
    const std::string stem = thumbnailStem(tempItem->thumbnail);
    if (keyOwned(*tempItem)) {
        log::info(str("Parser: ", stem, " is owned already; nothing to pay"));
        ownEveryColourway(stem);
        tempItem->isFree = true;
        return true;
    }
    const auto cost = std::int32_t(std::int64_t(100 - onSalePercent) * tempItem->price / 100);
    if (!MyPlayer::isEnoughMoney(cost)) return false;
    tempItem->isFree = true;
    MyPlayer::SpentMoney(cost);
    recordBought(*tempItem);
    ownEveryColourway(stem);
    // Committed before the caller dresses the doll and the outfit file names the item: a game
    // killed in between must not come back wearing an item that was never paid for.
    MyPlayer::storeWalletNow();
    return true;
}

}  // namespace atelier
