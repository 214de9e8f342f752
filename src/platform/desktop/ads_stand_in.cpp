/*
 * Answers ads requests from a fixed table and a chain of name comparisons, keeping nothing between
 * calls. A request is looked up, its argument count is checked and its arguments are turned into
 * text before any message is appended, so a refused request leaves the caller's list as it was.
 * Messages are appended in the order the game should receive them, and posting them is left to the
 * caller.
 */
#include "platform/desktop/ads_stand_in.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/text.h"

namespace atelier {
namespace {

constexpr const char* kReceiver = "TellmaroCMS";
constexpr const char* kRewardAction = "Reward";

// Both bounds are inclusive. The answering code indexes its arguments on the strength of minArgs,
// so lowering one here needs a matching check there.
struct Method {
    std::string_view name;
    size_t minArgs;
    size_t maxArgs;
};

// "showBanner" goes out with the banner's action name or, from the id form, with nothing.
constexpr std::array kMethods{
    Method{"startAction", 1, 1},         Method{"showBanner", 0, 1},
    Method{"hideBanner", 0, 0},          Method{"getCurrentTimeFromServer", 0, 0},
    Method{"isActionLoaded", 1, 1},      Method{"getValue", 2, 2},
    Method{"getValueFromServer", 2, 2},  Method{"isVideoReady", 1, 1},
    Method{"IsInterstitialReady", 1, 1}, Method{"ShowTellmaroCMSInterstitial", 1, 1},
};

// The result points into the constant table, so it stays valid for the whole run; null means an
// unknown name. The comparison is case-sensitive.
const Method* findMethod(std::string_view name) {
    for (const Method& m : kMethods)
        if (m.name == name) return &m;
    return nullptr;
}

// Gives "2" for getValue and "0 or 1" for showBanner; the wording suits ranges no more than one
// wide.
std::string argumentCount(const Method& m) {
    return m.minArgs == m.maxArgs ? toText(m.minArgs) : str(m.minArgs, " or ", m.maxArgs);
}

std::string textOf(const NativeArg& arg) {
    if (const int* number = std::get_if<int>(&arg)) return toText(*number);
    return std::get<std::string>(arg);
}

NativeMessage to(std::string method, std::optional<std::string> text) {
    return {kReceiver, std::move(method), std::move(text)};
}

// "dd.MM.yyyy HH:mm:ss", the form the service sends its time in.
std::string serviceTime(DateTime t) {
    // The usual text takes 19 characters and a terminator; snprintf cuts anything longer at the
    // buffer's end.
    char out[32];
    std::snprintf(out, sizeof out, "%02d.%02d.%04d %02d:%02d:%02d", t.day(), t.month(), t.year(), t.hour(),
                  t.minute(), t.second());
    return out;
}

// The order carries the meaning: interaction goes off before the first video state and comes back
// after the reward is finished.
void watchRewardedVideo(std::vector<NativeMessage>& answers) {
    answers.push_back(to("TurnOffUserInteraction", std::nullopt));
    for (const char* state : {"Started", "Ended", "Reward"})
        answers.push_back(to("VideoADAlert", state));
    // The video's reward above is the whole credit: the service's own amount stays empty.
    answers.push_back(to("RewardFinished", ""));
    answers.push_back(to("TurnOnUserInteraction", std::nullopt));
}

}  // namespace

std::vector<NativeMessage> adsServiceStartMessages() {
    return {to("onCMSReady", "true")};
}

bool isAdsServiceMethod(std::string_view method) {
    return findMethod(method) != nullptr;
}

NativeResult answerAdsService(std::string_view method, const std::vector<NativeArg>& args, DateTime now,
                              std::vector<NativeMessage>& answers) {
    const Method* m = findMethod(method);
    if (!m) return {false, str("the ads service has no request '", method, "'")};
    if (args.size() < m->minArgs || args.size() > m->maxArgs)
        return {false, str("the ads service's '", method, "' takes ", argumentCount(*m), " arguments, not ",
                           args.size())};
    std::vector<std::string> texts;
    for (const NativeArg& arg : args)
        texts.push_back(textOf(arg));

    if (method == "startAction") {
        // Any other action succeeds without a message. Reading texts[0] relies on the table asking
        // for exactly one argument.
        if (texts[0] == kRewardAction) watchRewardedVideo(answers);
    } else if (method == "showBanner") {
        answers.push_back(to("BannerAlert", "Unavailable"));
    } else if (method == "getCurrentTimeFromServer") {
        answers.push_back(to("CurrentTime", serviceTime(now)));
    } else if (method == "isActionLoaded") {
        // "Reward" gives "Ready#Reward", while "Exit" gives "NotReady#Exit".
        answers.push_back(
            to("isActionLoadedResult", str(texts[0] == kRewardAction ? "Ready" : "NotReady", "#", texts[0])));
    } else if (method == "getValue") {
        // For "a" and "b" this sends "a#b#", with the empty value after the last separator.
        answers.push_back(to("ValueFromServer", str(texts[0], "#", texts[1], "#")));
    } else if (method == "getValueFromServer") {
        // Here the empty value comes first: "a" and "b" give "#a#b".
        answers.push_back(to("ReturnedValueFromServer", str("#", texts[0], "#", texts[1])));
    } else if (method == "isVideoReady") {
        answers.push_back(to("VideoADAlert", "Ready"));
    } else if (method == "IsInterstitialReady" || method == "ShowTellmaroCMSInterstitial") {
        answers.push_back(to("InterstitialStatus", str("NotReady#", texts[0])));
    }
    // hideBanner has no branch above, so it arrives here as a success with no answer.
    return {};
}

}  // namespace atelier
