/*
 * Sends ad and remote-value requests to the ads service and takes its answers, keeping a status
 * text and crediting coins on rewards. Outgoing methods go through request, which records the
 * status and passes the call on without waiting for an answer; that arrives later as a text
 * message to one of the handlers, which splits or compares it and updates the state. Both
 * directions meet in statusText, while the ready flags are static and so outlast the component.
 * The catalogue's Parser and MainClass reach the component through Instance.
 */
#include "bridge/tellmaro_cms.h"

#include <optional>

#include "bridge/activity_calls.h"
#include "catalogue/main_class.h"
#include "catalogue/my_player.h"
#include "catalogue/parser.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_registry.h"
#include "game_services/credit_feedback.h"
#include "game_services/game_engine.h"
#include "game_services/input.h"

namespace atelier {
namespace {

constexpr const char* kObjectName = "TellmaroCMS";

// The message's "#" fields; none when it has fewer than `count`.
std::optional<std::vector<std::string>> fields(const std::string& message, size_t count) {
    std::vector<std::string> parts = split(message, "#");
    // Surplus fields are kept and the handlers ignore them: with a count of 2, "Ready" gives none
    // and "Ready#7#x" gives three parts.
    if (parts.size() < count) return std::nullopt;
    return parts;
}

// The server's clock, as the server writes it whatever the machine's language.
constexpr const char* kServerTimeFormat = "dd.MM.yyyy HH:mm:ss";

}  // namespace

void Parser::ShowAd(const std::string& akcija) {
    TellmaroCMS* cms = TellmaroCMS::Instance();
    if (!cms) {
        log::warn(str("ads: no TellmaroCMS in the scene for the action '", akcija, "'"));
        return;
    }
    cms->StartCMSAction(akcija);
}

void MainClass::SetActiveAdMobBaner(bool flag) {
    TellmaroCMS* cms = TellmaroCMS::Instance();
    if (!cms) {
        log::warn("ads: no TellmaroCMS in the scene for the banner");
        return;
    }
    if (flag)
        cms->ShowBanner(std::string("Banner"));
    else
        cms->HideBanner();
}

// The lookup runs on first use and its result is cached. A failed search leaves the pointer null,
// so the next call searches again.
TellmaroCMS* TellmaroCMS::Instance() {
    if (instance) return instance;
    if (Engine* engine = gameEngine()) instance = engine->scene().findObjectOfType<TellmaroCMS>();
    return instance;
}

void TellmaroCMS::reset() {
    instance = nullptr;
    cmsReady = false;
    bannerReady = false;
}

void TellmaroCMS::awake() {
    // The service addresses its answers to an object of this name, so the name is forced whatever
    // the scene calls it.
    object().setName(kObjectName);
    if (transferObjectsBetweenScenes) object().markSurvivesSceneLoad();
    if (!object().getComponent<Input>()) object().addComponent<Input>();
}

void TellmaroCMS::onDestroy() {
    if (instance == this) instance = nullptr;
}

// Common path of the outgoing calls. The status is set before the call, so statusText shows what
// was asked even when the call fails; that failure is only logged by callAdsService. With `logged`
// false the status changes without a log line.
void TellmaroCMS::request(std::string status, bool logged, std::string_view method,
                          const std::vector<NativeArg>& args) {
    statusText = std::move(status);
    if (logged) log::info(statusText);
    ActivityCalls(engine()).callAdsService(method, args);
}

void TellmaroCMS::setStatus(std::string status) {
    statusText = std::move(status);
    log::info(statusText);
}

// Both reward messages pay through here, so money and feedback stay together.
void TellmaroCMS::credit(int coins) {
    MyPlayer::AddMoney(coins);
    playCreditFeedback(scene());
}

void TellmaroCMS::StartCMSAction(const std::string& actionName) {
    request("Kliknut je StartCMSAction za " + actionName, true, "startAction", {actionName});
}

void TellmaroCMS::ShowBanner(const std::string& actionName) {
    request("Kliknut je ShowBanner", true, "showBanner", {actionName});
}

// The number is ignored: the service gets showBanner without an action name, and the status is not
// logged.
void TellmaroCMS::ShowBanner(int) {
    request("Kliknut je ShowBanner", false, "showBanner", {});
}

void TellmaroCMS::HideBanner() {
    request("Kliknut je HideBanner", true, "hideBanner", {});
}

void TellmaroCMS::GetCurrentTimeFromServer() {
    request("Kliknuto je GetCurrentTimeFromServer", true, "getCurrentTimeFromServer", {});
}

void TellmaroCMS::IsActionLoaded(const std::string& actionName) {
    request("Kliknut je isActionLoaded za ID " + actionName, true, "isActionLoaded", {actionName});
}

void TellmaroCMS::GetValueFromServer(const std::string& optionName, const std::string& valueName) {
    request(
        str("Kliknut je GetValueFromServer sa optionName-om: : ", optionName, " valueName-om: ", valueName),
        true, "getValue", {optionName, valueName});
}

// The ids travel as text: 10 and 83 go out as "10" and "83". The service method differs from the
// getValue that the name-based request calls.
void TellmaroCMS::GetValueFromServerWithValues(int option_ID, int field_ID) {
    request(str("Kliknut je GetValueFromServer sa optionID-jem: ", option_ID, " , i fieldID-jem: ", field_ID),
            false, "getValueFromServer", {toText(option_ID), toText(field_ID)});
}

// Takes the ids from the component's fields, which the scene can set, so it can be called by name
// without arguments.
void TellmaroCMS::GetValueFromServer() {
    request(str("Kliknut je GetValueFromServer sa optionID-jem: ", optionID, " , i fieldID-jem: ", fieldID),
            false, "getValueFromServer", {optionID, fieldID});
}

void TellmaroCMS::IsVideoReady(int ID) {
    request(str("Kliknut je isVideoReady za ID ", ID), false, "isVideoReady", {toText(ID)});
}

void TellmaroCMS::IsInterstitialReady(int ID) {
    request(str("Kliknut je IsInterstitialReady za ID ", ID), false, "IsInterstitialReady", {toText(ID)});
}

void TellmaroCMS::ShowTellmaroCMSInterstial(int ID) {
    request(str("Kliknut je ShowInterstial/VideoAd sa ID-jem: ", ID), false, "ShowTellmaroCMSInterstitial",
            {toText(ID)});
}

// Only the exact texts "true" and "false" change the flag. Another message leaves flag and status
// alone, and the old status is logged again.
void TellmaroCMS::onCMSReady(const std::string& message) {
    if (message == "true") {
        cmsReady = true;
        statusText = "CMS je inicijalizovan :)";
    } else if (message == "false") {
        cmsReady = false;
        statusText = "Doslo je do greske, CMS jos uvek nije inicijalizovan!";
    }
    log::info(statusText);
}

void TellmaroCMS::BannerAlert(const std::string& message) {
    if (message == "Ready") {
        statusText = "Banner ready!";
        bannerReady = true;
    } else if (message == "Unavailable") {
        statusText = "Banner unavailable!";
    }
    log::info(statusText);
}

void TellmaroCMS::VideoADAlert(const std::string& message) {
    if (message == "Ready")
        statusText = "VIDEO IS READY";
    else if (message == "NotReady")
        statusText = "Video nije dostupan";
    else if (message == "Started")
        statusText = "VIDEO AD STARTED";
    else if (message == "Ended")
        statusText = "VIDEO AD ENDED";
    else if (message == "Reward") {
        // Of the video messages only "Reward" pays; "Ended" just changes the status.
        statusText = "Dobio si nagradu od XXX coin-a";
        credit(kVideoRewardCoins);
    }
    log::info(statusText);
}

// An empty amount is a finish without coins. "50" credits 50 and then sets the status; a text that
// is no number stops after the first log line, with no credit and the status unchanged.
void TellmaroCMS::RewardFinished(const std::string& amount) {
    if (amount.empty()) {
        setStatus("Reward finnished ");
        return;
    }
    log::info("V4VC SUCCESS amount = " + amount);
    const std::optional<int> coins = parseInt(amount);
    if (!coins) return;
    credit(*coins);
    setStatus("Reward finnished Nagrade : " + amount);
}

// The message is status, then id: "Ready#7" gives "Interstitial sa ID-jem: 7 je dostupan". Fewer
// than two fields are dropped silently; an unknown status logs the previous text again.
void TellmaroCMS::InterstitialStatus(const std::string& message) {
    const auto parts = fields(message, 2);
    if (!parts) return;
    const std::string& status = (*parts)[0];
    const std::string& id = (*parts)[1];
    if (status == "Ready")
        statusText = "Interstitial sa ID-jem: " + id + " je dostupan";
    else if (status == "NotReady")
        statusText = "Interstitial sa ID-jem: " + id + " nije dostupan";
    log::info(statusText);
}

// Same layout as InterstitialStatus, with the action's name in place of the id.
void TellmaroCMS::isActionLoadedResult(const std::string& message) {
    const auto parts = fields(message, 2);
    if (!parts) return;
    const std::string& status = (*parts)[0];
    const std::string& actionName = (*parts)[1];
    if (status == "Ready")
        statusText = "Action sa imenom: " + actionName + " je dostupan";
    else if (status == "NotReady")
        statusText = "Action sa imenom: " + actionName + " nije dostupan";
    log::info(statusText);
}

// The order here is option, field, value: "10#83#5" reports the value 5 for option 10 and field
// 83.
void TellmaroCMS::ValueFromServer(const std::string& message) {
    const auto parts = fields(message, 3);
    if (!parts) return;
    setStatus(str("Procitana vrednost za option:", (*parts)[0], " i field:", (*parts)[1],
                  " sa servera je: ", (*parts)[2]));
}

// The value comes first here, unlike in ValueFromServer: the same answer reads "5#10#83". Only
// three option and field pairs have a text; for another pair statusText stays as it was, and no
// case is logged.
void TellmaroCMS::ReturnedValueFromServer(const std::string& message) {
    const auto parts = fields(message, 3);
    if (!parts) return;
    const std::string& value = (*parts)[0];
    const std::string& option = (*parts)[1];
    const std::string& field = (*parts)[2];
    if (option == "10" && field == "83")
        statusText = str("Procitana vrednost 1 sa servera je: ", value, " , za optionID: ", option,
                         " , za fieldID: ", field);
    else if (option == "10" && field == "102")
        statusText = str("Procitana vrednost 2 sa servera je: ", value, " , za optionID: ", option,
                         " , za fieldID: ", field);
    else if (option == "12" && field == "100")
        statusText = str(value, " , optionID: ", option, " , fieldID: ", field);
}

// A message that does not match the server's format is dropped, leaving the status as it was.
void TellmaroCMS::CurrentTime(const std::string& message) {
    const std::optional<DateTime> time = DateTime::parseExact(message, kServerTimeFormat);
    if (!time) return;
    setStatus("Trenutno vreme na serveru je: " + time->toText());
}

void TellmaroCMS::TurnOffUserInteraction() {
    log::info("TurnOffUserInteraction");
    Input::TurnOffUserInteraction();
}

void TellmaroCMS::TurnOnUserInteraction() {
    log::info("TurnOnUserInteraction");
    Input::TurnOnUserInteraction();
}

// The handlers are bound by name because answers arrive as messages to them. ShowBanner and
// GetValueFromServer are overloaded, so a cast picks the form with an action name and the one
// without arguments; the forms with other parameters are not bound here.
void registerTellmaroCMSType(TypeRegistry& registry) {
    using Self = TellmaroCMS;
    registry.add<Self>("TellmaroCMS")
        .field("transferObjectsBetweenScenes", &Self::transferObjectsBetweenScenes)
        .field("statusText", &Self::statusText)
        .field("optionID", &Self::optionID)
        .field("fieldID", &Self::fieldID)
        .method("StartCMSAction", &Self::StartCMSAction)
        .method("ShowBanner", static_cast<void (Self::*)(const std::string&)>(&Self::ShowBanner))
        .method("HideBanner", &Self::HideBanner)
        .method("GetCurrentTimeFromServer", &Self::GetCurrentTimeFromServer)
        .method("IsActionLoaded", &Self::IsActionLoaded)
        .method("GetValueFromServer", static_cast<void (Self::*)()>(&Self::GetValueFromServer))
        .method("IsVideoReady", &Self::IsVideoReady)
        .method("IsInterstitialReady", &Self::IsInterstitialReady)
        .method("ShowTellmaroCMSInterstial", &Self::ShowTellmaroCMSInterstial)
        .method("SetOptionID", &Self::SetOptionID)
        .method("SetFieldID", &Self::SetFieldID)
        .method("ShowVideoAd", &Self::ShowVideoAd)
        .method("onCMSReady", &Self::onCMSReady)
        .method("BannerAlert", &Self::BannerAlert)
        .method("VideoADAlert", &Self::VideoADAlert)
        .method("RewardFinished", &Self::RewardFinished)
        .method("InterstitialStatus", &Self::InterstitialStatus)
        .method("isActionLoadedResult", &Self::isActionLoadedResult)
        .method("ValueFromServer", &Self::ValueFromServer)
        .method("ReturnedValueFromServer", &Self::ReturnedValueFromServer)
        .method("CurrentTime", &Self::CurrentTime)
        .method("TurnOffUserInteraction", &Self::TurnOffUserInteraction)
        .method("TurnOnUserInteraction", &Self::TurnOnUserInteraction);
}

}  // namespace atelier
