/*
 * Keeps three calendars on stored clock times: new items, the daily reward and the weekend sale.
 * For the first two, a check that comes too early arms a routine that waits and checks again,
 * while one that comes after the due time stores a new start and starts the routine that shows the
 * result. The sale sets its percentage and announces the coming Saturday once. start() and each
 * return from pause run the checks. The routines that show something wait until
 * Parser::isInterfaceBusy is clear and then set it, so they take turns.
 */
#include "rewards/notifikacije.h"

#include <limits>

#include "catalogue/main_class.h"
#include "catalogue/parser.h"
#include "engine/bridge/native_bridge.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "localization/language_manager.h"
#include "rewards/daily_rewards.h"

namespace atelier {
namespace {

constexpr const char* kLastStartTime = "LastStartTime";
constexpr const char* kLastDailyRewards = "LastDailyRewards";
constexpr const char* kLastNextTimeOnSale = "LastNextTimeOnSale";
constexpr const char* kReleaseLevel = "dayNotification";

constexpr const char* kNewItems = "novaDreska";
constexpr const char* kOnSale = "nextOnSale";
constexpr const char* kDailyRewards = "dailyRewards";
constexpr const char* kBackToGame = "backGame";
constexpr const char* kBackToGameText = "VRATI SE U IGRICU!";
constexpr std::int32_t kUnknownKindId = 1112334;

constexpr int kSaturday = 6;
constexpr int kSunday = 0;
constexpr std::int32_t kSalePercent = 30;

// The longest wait the calendar arms; one less than the int32 limit, so that "+ 1" still fits.
constexpr std::int32_t kLongestWait = std::numeric_limits<std::int32_t>::max() - 1;

// Whole seconds from `now` to `due`, cut toward zero and held within 0 to kLongestWait: a stored
// clock decades ahead (written while the device clock was set wrong) must not overflow the count.
std::int32_t wholeSecondsUntil(DateTime due, DateTime now) {
    const double seconds = due.secondsSince(now);
    if (seconds <= 0) return 0;
    // The bound is tested before the cast, because converting a double too large for int32 is
    // undefined.
    if (seconds < kLongestWait) return std::int32_t(seconds);
    log::warn(str("Notifikacije: ", due.toText(), " is more than ", kLongestWait,
                  " s ahead of the clock; waiting that long at most"));
    return kLongestWait;
}

}  // namespace

// Gives a day strictly after today, at the same time of day. For Saturday (6), a Wednesday (3)
// gives 3 days, a Sunday (0) gives 6, and a Saturday gives 7, not 0.
DateTime Notifikacije::Next(DateTime now, int dayOfWeek) {
    const int today = now.dayOfWeek();
    const int days = today < dayOfWeek ? dayOfWeek - today : dayOfWeek + 7 - today;
    return now.addDays(days);
}

void Notifikacije::awake() {
    object().markSurvivesSceneLoad();
}

void Notifikacije::start() {
    PrefStore& prefs = engine().prefs();
    // On a first start nothing can be due, so the clock begins now and only the notification is
    // asked for. Later checks count from this clock.
    if (!prefs.hasKey(kLastStartTime)) {
        storeNow(kLastStartTime);
        prefs.setInt(kReleaseLevel, 0);
        prefs.save();
        SendNotification(kNewItems, dani[0] * durationMultiPlicator);
    } else {
        CheckLocalNotification();
    }
    if (!prefs.hasKey(kLastDailyRewards)) {
        storeNow(kLastDailyRewards);
        prefs.save();
        SendNotification(kDailyRewards, durationMultiPlicator);
    } else {
        ChecklNotificationDailyRewards();
    }
    CheckOnSale();
}

void Notifikacije::onApplicationPause(bool paused) {
    // Only the return matters: time went on while the game was away, so a wait armed earlier may
    // no longer fit the clock.
    if (paused) return;
    // The reward is checked before the release here, unlike at start: the order is the game's own.
    if (engine().prefs().hasKey(kLastStartTime)) startRoutine("WaitToAllLoad", WaitToAllLoad());
    CheckOnSale();
}

void Notifikacije::CheckLocalNotification() {
    PrefStore& prefs = engine().prefs();
    std::int32_t level = prefs.getInt(kReleaseLevel);
    // From this level on nothing more is released and no further wait is armed.
    if (level >= kLastReleaseLevel) return;
    // A negative level would turn into a huge index through the size_t cast below.
    if (level < 0) {
        log::warn(str("Notifikacije: release level ", level, " below 0 is counted as 0"));
        level = 0;
    }
    const DateTime now = engine().now();
    // dani holds the gap before each release, in units of durationMultiPlicator seconds. The
    // product is taken as double so that a long gap cannot overflow an int32.
    const DateTime due =
        storedClock(kLastStartTime).addSeconds(double(dani[size_t(level)]) * durationMultiPlicator);
    if (now <= due) {
        // The earlier wait is stopped first; otherwise each return from pause would add another
        // routine that runs this check.
        stopRoutine("ReciveNotification");
        // The count is cut to whole seconds and the due moment itself still counts as waiting, so
        // one second more lands past it: 10.7 s left gives a wait of 11 s.
        startRoutine("ReciveNotification", ReciveNotification(wholeSecondsUntil(due, now) + 1));
        return;
    }
    log::info("Notifikacija Stigla ti je nova dreska!");
    ++level;
    prefs.setInt(kReleaseLevel, level);
    prefs.save();
    if (level < kLastReleaseLevel) {
        // The next gap counts from now, not from the missed due time, and each check releases one
        // level. A player who was away for long therefore gets the releases one by one.
        storeNow(kLastStartTime);
        SendNotification(kNewItems, durationMultiPlicator * dani[size_t(level)]);
        log::info(str("?????????????????????????????????????? Postavljamo Novu notifikaciju: ", level));
    }
    Parser::LoadCurrentCategories();
    startRoutine("WaitInterfaceNewDreske", WaitInterfaceNewDreske());
    prefs.save();
}

void Notifikacije::ChecklNotificationDailyRewards() {
    const DateTime now = engine().now();
    const DateTime due = storedClock(kLastDailyRewards).addSeconds(durationMultiPlicator);
    if (now <= due) {
        stopRoutine("ReciveNotificationDailyRewards");
        startRoutine("ReciveNotificationDailyRewards",
                     ReciveNotificationDailyRewards(wholeSecondsUntil(due, now) + 1));
        return;
    }
    log::info("Notifikacija daily rewards!");
    // The next reward falls due a full interval after this check, however late this one was
    // noticed.
    storeNow(kLastDailyRewards);
    engine().prefs().save();
    SendNotification(kDailyRewards, durationMultiPlicator);
    // Passes the moment the reward fell due, not the present, because ShowDailyRewards() measures
    // the streak's grace period from it.
    startRoutine("WaitInterfaceDailyRewards", WaitInterfaceDailyRewards(due));
}

void Notifikacije::CheckOnSale() {
    const DateTime now = engine().now();
    const int today = now.dayOfWeek();
    // Set before the early return below, so the percentage follows the weekday even when the sale
    // was already announced.
    Parser::onSalePercent = today == kSaturday || today == kSunday ? kSalePercent : 0;

    DateTime next = Next(now, kSaturday);
    // Saturday at midnight, keeping the current second: the moment differs a little from start to
    // start, which the hour of slack below absorbs.
    next = next.addSeconds(-3600.0 * next.hour()).addSeconds(-60.0 * next.minute());
    log::info(str("nextOnSale :", next.toText()));

    PrefStore& prefs = engine().prefs();
    if (prefs.hasKey(kLastNextTimeOnSale)) {
        const std::string stored = prefs.getString(kLastNextTimeOnSale);
        if (std::optional<DateTime> last = DateTime::parse(stored)) {
            // The stored Saturday plus an hour reaches next only if it is the same Saturday.
            // Stored 00:00:40 becomes 01:00:40, so a next of 00:00:05 that day is not announced
            // again, while one a week later is.
            const DateTime old = last->addSeconds(3600);
            log::info(str("nextOnSaleOld :", old.toText()));
            if (old >= next) return;
        } else {
            log::warn(str("Notifikacije: \"", kLastNextTimeOnSale, "\" holds '", stored,
                          "', not a date-time; the sale is announced again"));
        }
    }
    const std::int32_t delay = wholeSecondsUntil(next, now);
    prefs.setString(kLastNextTimeOnSale, next.toText());
    prefs.save();
    SendNotification(kOnSale, delay);
}

// Here text is a kind such as kOnSale, not what the player reads; getText() supplies the words and
// getId() a number fixed for that kind.
void Notifikacije::SendNotification(const std::string& text, std::int32_t secDuration) {
    log::info(str("SendNotification ", text, " : ", engine().now().addSeconds(secDuration).toText()));
    const std::int32_t id = getId(text);
    const std::string message = getText(text);
    if (!engine().bridge().call("SendNotification", {message, secDuration, id}))
        log::error(str("!!!!!!!!!!!!!!!!!!!!!!!!!!! ERROR Saljem notifikaciju: ", text,
                       " - za period: ", secDuration, " s"));
}

std::int32_t Notifikacije::getId(const std::string& text) {
    // The ids never change, so the table is filled once, on first use.
    if (dicNotifikacijeID.empty()) {
        dicNotifikacijeID = {
            {kBackToGame, 1112330}, {kNewItems, 1112331}, {kOnSale, 1112332}, {kDailyRewards, 1112333}};
    }
    auto found = dicNotifikacijeID.find(text);
    return found != dicNotifikacijeID.end() ? found->second : kUnknownKindId;
}

std::string Notifikacije::getText(const std::string& text) {
    // Rebuilt on each call, unlike the ids, because the words come from LanguageManager and follow
    // the language in use at that moment.
    dicNotifikacijeText = {{kBackToGame, kBackToGameText},
                           {kNewItems, LanguageManager::logicalText(LanguageManager::newItemRecived)},
                           {kOnSale, LanguageManager::logicalText(LanguageManager::allItemsSake)},
                           {kDailyRewards, LanguageManager::logicalText(LanguageManager::dailyRewards)}};
    auto found = dicNotifikacijeText.find(text);
    // An unknown kind gets the back-to-game words, although getId() gives it a number of its own.
    return found != dicNotifikacijeText.end() ? found->second : dicNotifikacijeText[kBackToGame];
}

Routine Notifikacije::WaitToAllLoad() {
    co_await seconds(1);
    ChecklNotificationDailyRewards();
    CheckLocalNotification();
}

// The wait ends in a new check, not in a release. If the device clock was set back meanwhile, the
// check finds the moment still ahead and waits again.
Routine Notifikacije::ReciveNotification(std::int32_t secDuration) {
    co_await seconds(secDuration);
    CheckLocalNotification();
}

Routine Notifikacije::ReciveNotificationDailyRewards(std::int32_t secDuration) {
    co_await seconds(secDuration);
    ChecklNotificationDailyRewards();
}

Routine Notifikacije::WaitInterfaceNewDreske() {
    while (Parser::isInterfaceBusy)
        co_await nextFrame();
    // Looked up after the wait, which can outlast a scene, since this object survives scene loads.
    MainClass* main = findMainClass(scene());
    if (!main) {
        log::warn("Notifikacije: no MainClass on \"Main Camera\"; the new items come without their card");
        co_return;
    }
    // Nothing is awaited between the loop's last test and this line, so no other routine can take
    // the interface in between.
    Parser::isInterfaceBusy = true;
    main->ResetCategory();
}

Routine Notifikacije::WaitInterfaceDailyRewards(DateTime notifFireDate) {
    while (Parser::isInterfaceBusy)
        co_await nextFrame();
    SceneObject* panel = scene().find("Claim money_2");
    DailyRewards* rewards = componentOf<DailyRewards>(panel);
    if (!rewards) {
        log::warn("Notifikacije: no DailyRewards on \"Claim money_2\"; the reward is not shown");
        co_return;
    }
    // Set only once the panel is found: GetDailyRewards() clears the flag on a claim, and without
    // a panel that claim would never come.
    Parser::isInterfaceBusy = true;
    rewards->ShowDailyRewards(notifFireDate);
}

// Changes the store without saving it; the callers save afterwards, together with their other
// changes.
void Notifikacije::storeNow(const char* key) {
    engine().prefs().setString(key, engine().now().toText());
}

DateTime Notifikacije::storedClock(const char* key) {
    PrefStore& prefs = engine().prefs();
    const std::string stored = prefs.getString(key);
    // A value that does not parse is replaced by the present and saved, so the calendar waits a
    // whole interval again and the next check reads a proper time.
    if (std::optional<DateTime> moment = DateTime::parse(stored)) return *moment;
    log::warn(str("Notifikacije: \"", key, "\" holds '", stored, "', not a date-time; counting from now"));
    storeNow(key);
    prefs.save();
    return engine().now();
}

}  // namespace atelier
