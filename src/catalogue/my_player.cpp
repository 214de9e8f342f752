/*
 * Holds the wallet in static fields and mirrors it to the preference store. The balance has one
 * key for everybody, while the bought list and its update mark have keys built from the user name,
 * so SetPlayer has to fill myUser before anything is stored. Ordinary changes push a prepared
 * action onto the main-thread queue; storeWalletNow writes directly instead.
 */
#include "catalogue/my_player.h"

#include <limits>

#include "catalogue/do_on_main_thread.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/engine.h"
#include "engine/scene/text_label.h"
#include "game_services/game_engine.h"

namespace atelier {
namespace {

// Callers widen to 64 bits before the arithmetic, so the true result arrives here: 2147483000 plus
// 1000 gives 2147484000, which is cut to 2147483647 instead of wrapping negative.
std::int32_t saturated(std::int64_t value) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    return std::int32_t(value < low ? low : value > high ? high : value);
}

// For "guest" the key is "dataUpdateParseguest", without the underscore that updateAtKey puts in.
// Changing either form would orphan the values already stored.
std::string parseListKey(const std::string& user) {
    return str("dataUpdateParse", user);
}
std::string updateAtKey(const std::string& user) {
    return str("dataUpdate_", user);
}

void logUserAndList() {
    log::info(str("MyPlayer: user ", MyPlayer::myUser, ", list ", MyPlayer::myDataUpdateParseList));
}

void storeAndShowMoney() {
    if (PrefStore* prefs = gamePrefs()) {
        prefs->setInt("myMoney", MyPlayer::myMoney);
        prefs->save();
    }
    // Outside the store check, so the balance still shows when nothing can be saved.
    if (MyPlayer::moneyText) MyPlayer::moneyText->setText(std::to_string(MyPlayer::myMoney));
}

void storeBoughtList() {
    PrefStore* prefs = gamePrefs();
    if (!prefs) {
        log::warn("MyPlayer: no preference store; the bought-items list is not stored");
        return;
    }
    prefs->setString(parseListKey(MyPlayer::myUser), MyPlayer::myDataUpdateParseList);
    prefs->save();
    logUserAndList();
}

// Made once and queued again at every change: the queue may hold the same action several times.
const std::function<void()>& moneyAction() {
    static const std::function<void()> action = storeAndShowMoney;
    return action;
}

const std::function<void()>& boughtListAction() {
    static const std::function<void()> action = storeBoughtList;
    return action;
}

TextLabel* findMoneyLabel() {
    Engine* engine = gameEngine();
    SceneObject* money = engine ? engine->scene().find("Money") : nullptr;
    if (!money) {
        log::warn("MyPlayer: no \"Money\" object; the balance is not shown");
        return nullptr;
    }
    return money->getComponent<TextLabel>();
}

// One transaction with the starting balance: a game killed before the queue's first drain must not
// come back as a returning player without her coins.
void writeFirstStartDefaults(PrefStore& prefs) {
    prefs.setInt("isFirstStart", 1);
    prefs.setInt("myMoney", MyPlayer::kStartingCoins);
    prefs.setString(parseListKey("guest"), "clear");
    prefs.setString("user", "guest");
    prefs.setString(updateAtKey("guest"), "-");
    prefs.save();
}

}  // namespace

void MyPlayer::SetPlayer() {
    moneyText = findMoneyLabel();
    PrefStore* prefs = gamePrefs();
    if (!prefs) log::warn("MyPlayer: no preference store; the wallet starts fresh and is not stored");
    // Read before the defaults write 1 to the store, which is why the field keeps 0 until the next
    // run.
    isFirstStart = prefs ? prefs->getInt("isFirstStart") : 0;
    if (isFirstStart != 0) {
        // A nonzero flag can only have come from the store, so prefs is not null in this branch.
        myMoney = prefs->getInt("myMoney");
        myUser = prefs->getString("user");
        myDataUpdateParseList = prefs->getString(parseListKey(myUser));
        myDataUpdateAt = prefs->getString(updateAtKey(myUser));
        logUserAndList();
    } else {
        myMoney = kStartingCoins;
        myUser = "guest";
        myDataUpdateParseList = "clear";
        myDataUpdateAt = "-";
        if (prefs) writeFirstStartDefaults(*prefs);
    }
    // Both branches end here, since the label has to show the loaded balance as well as a fresh
    // one.
    SetMyMoney();
}

void MyPlayer::AddMoney(std::int32_t pare) {
    myMoney = saturated(std::int64_t(myMoney) + pare);
    SetMyMoney();
}

void MyPlayer::SpentMoney(std::int32_t pare) {
    // Stops at the int32 limits but not at zero: spending 500 from 300 leaves -200.
    myMoney = saturated(std::int64_t(myMoney) - pare);
    SetMyMoney();
}

bool MyPlayer::isEnoughMoney(std::int32_t pare) {
    // A price equal to the balance passes: 1000 minus 1000 is 0. The 64-bit subtraction cannot
    // wrap for any pair of values.
    return std::int64_t(myMoney) - pare >= 0;
}

void MyPlayer::SetMyMoney() {
    DoOnMainThread::ExecuteOnMainThread.push_back(moneyAction());
}

void MyPlayer::SetMyDataUpdateParse() {
    DoOnMainThread::ExecuteOnMainThread.push_back(boughtListAction());
}

void MyPlayer::storeWalletNow() {
    PrefStore* prefs = gamePrefs();
    if (!prefs) return;
    prefs->setInt("myMoney", myMoney);
    // Set before the single save, so the coins spent and the item bought reach the store together.
    prefs->setString(parseListKey(myUser), myDataUpdateParseList);
    prefs->save();
}

void MyPlayer::reset() {
    isFirstStart = 0;
    isInPhotoMode = false;
    myMoney = 0;
    myUser.clear();
    myDataUpdateParseList.clear();
    myDataUpdateAt.clear();
    // The label belongs to the scene, not to this class, so the pointer is dropped and SetPlayer
    // looks it up again.
    moneyText = nullptr;
    DoOnMainThread::reset();
}

}  // namespace atelier
