// TellmaroCMS: the game's side of the maker's ads and remote-values service, which runs inside the
// app's activity. Game events become named service requests ("actions": "Click", "BackButton",
// "Exit", "Save", "Reward") through Parser::ShowAd; MainClass::SetActiveAdMobBaner shows and hides
// the banner. The service answers with messages to the scene object "TellmaroCMS": readiness of
// the service, the banner, videos, interstitials and actions, rewards, remote values, the server
// time, and input switched off and on while an ad covers the screen.
//
// Every request and answer is recorded in statusText, most of them are logged, and only the
// rewards (coins, with the credit feedback) and the input switching change the game. A message
// with fewer "#" fields than its form, an amount that is not a whole number or a time off its
// pattern ends its handler where it stands. A failing activity call logs "Error Contacting
// Android!" and leaves the game as it was.
//
// The component renames its scene object to "TellmaroCMS" when it is created, so that the activity
// can address it, and needs the input wrapper Input on the same object (added when missing).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/bridge/native_bridge.h"
#include "engine/scene/component.h"

namespace atelier {

class TypeRegistry;

class TellmaroCMS final : public ComponentBase<TellmaroCMS> {
public:
    static constexpr int kVideoRewardCoins = 100;

    std::string statusText;                    // the last request or answer, as a status line
    std::string optionID;                      // decimal; unset until SetOptionID
    std::string fieldID;                       // decimal; unset until SetFieldID
    bool transferObjectsBetweenScenes = true;  // the object survives scene loads

    static inline TellmaroCMS* instance = nullptr;
    static inline bool cmsReady = false;
    static inline bool bannerReady = false;

    // The scene's one TellmaroCMS, looked up on first use; none when the scene has none.
    static TellmaroCMS* Instance();

    // Requests to the service. Only the first three are used by the game.
    void StartCMSAction(const std::string& actionName);
    void ShowBanner(const std::string& actionName);
    void HideBanner();
    void ShowBanner(int ID);  // the id is not sent
    void GetCurrentTimeFromServer();
    void IsActionLoaded(const std::string& actionName);
    void GetValueFromServer(const std::string& optionName, const std::string& valueName);
    void GetValueFromServerWithValues(int option_ID, int field_ID);
    void GetValueFromServer();  // with optionID and fieldID, which must have been set
    void IsVideoReady(int ID);
    void IsInterstitialReady(int ID);
    void ShowTellmaroCMSInterstial(int ID);
    void SetOptionID(int id) { optionID = std::to_string(id); }
    void SetFieldID(int id) { fieldID = std::to_string(id); }
    void ShowVideoAd(int) {}

    // Answers of the service.
    void onCMSReady(const std::string& message);
    void BannerAlert(const std::string& message);
    void VideoADAlert(const std::string& message);
    void RewardFinished(const std::string& amount);
    void InterstitialStatus(const std::string& message);       // status#id
    void isActionLoadedResult(const std::string& message);     // status#actionName
    void ValueFromServer(const std::string& message);          // option#field#value
    void ReturnedValueFromServer(const std::string& message);  // value#option#field
    void CurrentTime(const std::string& message);              // "dd.MM.yyyy HH:mm:ss"
    void TurnOffUserInteraction();
    void TurnOnUserInteraction();

    // Back to the state of a new run (tests run several games in one process).
    static void reset();

protected:
    void awake() override;
    void onDestroy() override;

private:
    void request(std::string status, bool logged, std::string_view method,
                 const std::vector<NativeArg>& args);
    void setStatus(std::string status);  // and logs it
    void credit(int coins);
};

// Registers TellmaroCMS with its fields and the methods the activity's messages call.
void registerTellmaroCMSType(TypeRegistry& registry);

}  // namespace atelier
