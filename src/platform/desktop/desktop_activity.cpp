/*
 * Carries out the game's native calls on a desktop: notifications, picture copies, share pages,
 * coin offers and ads requests. call() picks a handler by method name; the handler checks its
 * arguments, acts and returns a result, while later answers travel through the engine's message
 * queue, some of them from timed jobs. Game calls and jobs share the notification schedule, so it
 * is used under scheduleMutex_ and written back to its file after a change. Construction loads
 * that file and arms what is still pending, so a notification outlives the run that asked for it.
 */
#include "platform/desktop/desktop_activity.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/scene/engine.h"
#include "platform/desktop/ads_stand_in.h"
#include "platform/desktop/pictures_folder.h"

namespace atelier {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCoinsReceiver = "GetJarReciverManager";
constexpr const char* kToastReceiver = "SystemMessaging";
constexpr const char* kOfferJob = "offer";
// The view's length is counted up to the first zero byte; the signature has none inside, so all 8
// bytes are compared.
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

// The game only ever saves its own snapshots: a PNG by name and by content.
bool isPngPicture(const fs::path& file) {
    // The name is tested first, which spares reading a whole file that has the wrong extension.
    if (toLower(file.extension().string()) != ".png") return false;
    const std::optional<std::vector<std::uint8_t>> bytes = files::readBytes(file);
    // The size test keeps the comparison inside a short file. The cast is needed where char is
    // signed: there the first signature byte would be -119 and never equal the file's 137.
    return bytes && bytes->size() >= kPngSignature.size() &&
           std::equal(kPngSignature.begin(), kPngSignature.end(), bytes->begin(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

// The text as one query value: UTF-8 bytes outside the unreserved characters as %XX.
std::string queryValue(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // isalnum is undefined for negative values, so the byte is made unsigned first; the test
        // against 0x80 keeps out letters that a locale adds above ASCII.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) && byte < 0x80) {
            out += c;
        } else if (c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            // The high half of the byte comes first: a space, 0x20, becomes "%20", and a two-byte
            // letter such as C3 A9 becomes "%C3%A9".
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

// The share page with the post in the field the service reads it from; a service that takes no
// text (no field) gets its page alone.
std::string withText(const std::string& page, const std::string& key, std::string_view text) {
    if (key.empty() || text.empty()) return page;
    // A page that already has a query is extended: "page?a=1" with key "text" and "hi you" gives
    // "page?a=1&text=hi%20you".
    const char joiner = page.find('?') == std::string::npos ? '?' : '&';
    return str(page, std::string(1, joiner), key, "=", queryValue(text));
}

// A missing argument and an int in place of a text both give nullopt, so callers report them
// alike.
std::optional<std::string> textArg(const std::vector<NativeArg>& args, size_t i) {
    if (i >= args.size()) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&args[i])) return *text;
    return std::nullopt;
}

std::optional<int> intArg(const std::vector<NativeArg>& args, size_t i) {
    if (i >= args.size()) return std::nullopt;
    if (const int* number = std::get_if<int>(&args[i])) return *number;
    return parseInt(std::get<std::string>(args[i]));
}

NativeResult wrongArguments(std::string_view method, std::string_view expected,
                            const std::vector<NativeArg>& args) {
    return {false, str(method, " takes (", expected, "), not ", describeCall(method, args))};
}

// One job for each notification: a due one that waits behind a slow server keeps its job when the
// game sends the next one under the same id.
std::string jobKey(const ScheduledNotification& notification) {
    return str("notification ", notification.id, " ", notification.due.toText());
}

// "Atelier 2026-01-05 12-00-00": sorts by time and holds no character a file manager dislikes.
std::string pictureStem(const std::string& appName, DateTime t) {
    char when[32];
    std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d-%02d-%02d", t.year(), t.month(), t.day(), t.hour(),
                  t.minute(), t.second());
    return str(appName, " ", when);
}

// The ads service's action for the back key on the title screen.
bool isExitAction(std::string_view method, const std::vector<NativeArg>& args) {
    // An int argument leaves the pointer null, which counts as no exit action.
    if (method != "startAction" || args.size() != 1) return false;
    const std::string* action = std::get_if<std::string>(&args[0]);
    return action && *action == "Exit";
}

}  // namespace

// Members are initialised in the order the class declares them, not the order of this list.
// gallery_ reads settings_, while scheduleFile_ and heldCoins_ read dataFolder_, so those sources
// must stay declared before their users.
DesktopActivity::DesktopActivity(Engine& engine, DesktopSettings settings)
    : engine_(engine),
      settings_(std::move(settings)),
      dataFolder_(engine.paths().persistentData),
      gallery_(picturesFolder(settings_.home, settings_.configHome) / settings_.appName),
      scheduleFile_(dataFolder_ / NotificationSchedule::kFileName),
      heldCoins_(dataFolder_ / HeldFreeCoins::kFileName) {
    // A notifier supplied in the settings is kept. This comes before any arm(), since the job of
    // an overdue notification has no delay and uses the notifier.
    if (!settings_.notifier) settings_.notifier = makeDbusNotifier(settings_.appName);
    {
        std::lock_guard lock(scheduleMutex_);
        schedule_ = NotificationSchedule::load(scheduleFile_);
        std::vector<ScheduledNotification> pending = schedule_.entries();
        // Overdue entries are all armed with a delay of 0, so sorting hands them over oldest
        // first; equal times keep their order in the schedule.
        std::stable_sort(pending.begin(), pending.end(),
                         [](const auto& a, const auto& b) { return a.due < b.due; });
        for (const ScheduledNotification& notification : pending) {
            if (notification.due <= engine_.now())
                log::info(str("notification ", notification.id,
                              " fell due while the game was closed: showing it now"));
            arm(notification);
        }
    }
    // Units still held are announced at start; they are consumed when the game calls
    // ResetTellmaroFreeCoins.
    if (heldCoins_.units() > 0)
        engine_.messages().post({kCoinsReceiver, "ReciveTellmaroFreeCoins", toText(heldCoins_.units())});
    for (NativeMessage& message : adsServiceStartMessages())
        engine_.messages().post(std::move(message));
}

DesktopActivity::~DesktopActivity() {
    // A notification server that never answers must not hold the quit: the call in progress gives
    // up at once, and what it was showing stays in the schedule for the next start.
    settings_.notifier->cancel();
}

NativeResult DesktopActivity::call(std::string_view method, const std::vector<NativeArg>& args) {
    if (method == "SendNotification") return sendNotification(args);
    if (method == "SaveToSD") return saveToSD(args);
    if (method == "ShareToTwitter")
        return share(method, args, settings_.twitterPage, settings_.twitterTextKey);
    if (method == "ShareToInstagram") return share(method, args, settings_.instagramPage, {});
    if (method == "GetJar") return getJar(args);
    if (method == "ResetTellmaroFreeCoins") return resetFreeCoins(args);
    if (isAdsServiceMethod(method)) {
        std::vector<NativeMessage> answers;
        NativeResult result = answerAdsService(method, args, engine_.now(), answers);
        // A refused request leaves this list empty, so nothing is posted for it.
        for (NativeMessage& answer : answers)
            engine_.messages().post(std::move(answer));
        // startAction with "Exit" passes the ads service without a message, so the quit question
        // is its only effect.
        if (result.ok && isExitAction(method, args)) askToQuit();
        return result;
    }
    return {false, str("the desktop activity has no method '", method, "'")};
}

std::vector<ScheduledNotification> DesktopActivity::pendingNotifications() const {
    // The returned vector is filled before the lock is released, so the caller can read it without
    // the mutex.
    std::lock_guard lock(scheduleMutex_);
    return schedule_.entries();
}

NativeResult DesktopActivity::sendNotification(const std::vector<NativeArg>& args) {
    const std::optional<std::string> text = textArg(args, 0);
    const std::optional<int> delay = intArg(args, 1);
    const std::optional<int> id = intArg(args, 2);
    if (args.size() != 3 || !text || !delay || !id)
        return wrongArguments("SendNotification", "text, delay in seconds, id", args);
    const DateTime now = engine_.now();
    // A negative delay counts as 0: with -5 the notification is due now.
    ScheduledNotification notification{*id, now.addSeconds(std::max(*delay, 0)), *text};
    // Held to the end, so a job that falls due at once cannot remove the entry before it has been
    // saved and armed.
    std::lock_guard lock(scheduleMutex_);
    // The old job is found by the old due time in its key. Cancelling must come before arm(): a
    // resend with the same id and due time has the same key, and a later cancel would hit the new
    // job.
    if (std::optional<ScheduledNotification> replaced = schedule_.put(notification, now))
        jobs_.cancel(jobKey(*replaced));
    saveSchedule();
    arm(notification);
    return {};
}

void DesktopActivity::arm(const ScheduledNotification& notification) {
    // A schedule file written under a clock set centuries ahead must not overflow the timer's clock;
    // a notification held back for decades is armed again at the next start anyway.
    constexpr double kLongestWait = std::numeric_limits<std::int32_t>::max();
    // An entry due in 90 seconds waits 90, one due an hour ago waits 0, and the longest wait is
    // 2147483647 seconds, about 68 years.
    const double seconds = std::clamp(notification.due.secondsSince(engine_.now()), 0.0, kLongestWait);
    // The longest wait is 2147483647000 ms, too large for 32 bits, hence long long.
    const auto delay = std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0));
    // The notification is captured by value because the caller's object may be gone when the job
    // runs.
    jobs_.after(delay, jobKey(notification), [this, notification] { deliver(notification); });
}

void DesktopActivity::deliver(const ScheduledNotification& notification) {
    // Shown without the lock: the call can block until the notifier gives up, and holding the
    // mutex would stall a game call that needs the schedule.
    if (!settings_.notifier->show(settings_.appName, notification.text)) return;  // kept for a later start
    std::lock_guard lock(scheduleMutex_);
    // Only this one: a newer notification under the same id may have replaced it meanwhile.
    if (schedule_.remove(notification)) saveSchedule();
}

void DesktopActivity::show(const std::string& text) {
    // The result is dropped and nothing enters the schedule, so a confirmation that fails to show
    // is not tried again.
    jobs_.after(std::chrono::milliseconds(0), {},
                [this, text] { settings_.notifier->show(settings_.appName, text); });
}

// Callers hold scheduleMutex_. A failed write is only logged: the jobs already armed still run in
// this session.
void DesktopActivity::saveSchedule() {
    if (!schedule_.save(scheduleFile_))
        log::warn(str("notifications: the schedule was not written to ", scheduleFile_.string(),
                      "; notifications due after the game closes may be missed"));
}

NativeResult DesktopActivity::savePicture(const std::string& png) {
    const fs::path picture(png);
    // The location is tested before the file is looked for or read, so a path outside the data
    // folder goes no further.
    if (!isInside(picture, dataFolder_))
        return {false, str("refused to copy '", png, "': only pictures in the game's data folder are saved")};
    if (!files::exists(picture)) return {false, str("no picture at '", png, "'")};
    if (!isPngPicture(picture)) return {false, str("refused to copy '", png, "': it is not a PNG picture")};
    // The stem is exact to the second, so two saves within one second share it and
    // copyWithUniqueName has to tell them apart.
    const std::optional<fs::path> copy =
        copyWithUniqueName(picture, gallery_, pictureStem(settings_.appName, engine_.now()));
    if (!copy) return {false, str("the picture '", png, "' could not be copied to ", gallery_.string())};
    log::info(str("picture saved to ", copy->string()));
    return {};
}

NativeResult DesktopActivity::saveToSD(const std::vector<NativeArg>& args) {
    const std::optional<std::string> png = textArg(args, 0);
    const std::optional<std::string> confirmation = textArg(args, 1);
    if (args.size() != 2 || !png || !confirmation) return wrongArguments("SaveToSD", "png path, text", args);
    NativeResult saved = savePicture(*png);
    if (!saved) return saved;
    // An empty text means the picture is saved without any confirmation.
    if (confirmation->empty()) return {};
    // As the phone's own toast would: the game's toast shows it even without a notification service.
    show(*confirmation);
    engine_.messages().post({kToastReceiver, "RegularMessage", *confirmation});
    return {};
}

NativeResult DesktopActivity::share(std::string_view method, const std::vector<NativeArg>& args,
                                    const std::string& page, const std::string& textKey) {
    const std::optional<std::string> png = textArg(args, 0);
    const std::optional<std::string> text = textArg(args, 1);
    if (args.size() != 2 || !png || !text) return wrongArguments(method, "png path, text", args);
    // The address carries the text but no picture, so the copy in the gallery is what the player
    // can attach. It stays there even if the page then fails to open.
    NativeResult saved = savePicture(*png);
    if (!saved) return saved;
    // Only the copy being tested is lowercased; the address that is opened keeps its own case.
    if (!startsWith(toLower(page), "https://"))
        return {false, str(method, ": the share page '", page, "' is not an https address")};
    const std::string address = withText(page, textKey, *text);
    if (!engine_.platform().openUrl(address))
        return {false, str(method, ": the share page '", address, "' did not open")};
    return {};
}

void DesktopActivity::askToQuit() {
    // Without a confirmQuit callback the request is ignored and the game keeps running.
    if (!settings_.confirmQuit) return;
    if (!settings_.confirmQuit()) {
        log::info("quit: the player stays");
        return;
    }
    log::info("quit: the player leaves from the title screen");
    engine_.quit();
}

NativeResult DesktopActivity::getJar(const std::vector<NativeArg>& args) {
    if (!args.empty()) return wrongArguments("GetJar", "", args);
    MessageQueue& queue = engine_.messages();
    const std::string coins = toText(settings_.offerCoins);
    // The job holds the engine's queue by reference, so the engine must outlive a waiting offer;
    // the coin text is a copy fixed at the time of the call.
    jobs_.after(settings_.offerDelay, kOfferJob, [&queue, coins] {
        queue.post({kCoinsReceiver, "ReciveJar", coins});
    });
    return {};
}

NativeResult DesktopActivity::resetFreeCoins(const std::vector<NativeArg>& args) {
    if (!args.empty()) return wrongArguments("ResetTellmaroFreeCoins", "", args);
    heldCoins_.consume();
    return {};
}

}  // namespace atelier
