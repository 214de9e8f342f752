// The calls into the app's own activity (notifications, gallery, share targets, free coins, the ads
// and remote-values service), each one method by name through the engine's native bridge. No call
// returns a value: answers come back later as messages to "TellmaroCMS" and
// "GetJarReciverManager".
//
// Failures: the notification and free-coins calls log a line beginning
// "!!!!!!!!!!!!!!!!!!!!!!!!!!! ERROR " and go on; the ads-service calls log
// "Error Contacting Android!"; the gallery and share calls hand the failure to their caller.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/bridge/native_bridge.h"

namespace atelier {

class Engine;

class ActivityCalls {
public:
    explicit ActivityCalls(Engine& engine) : engine_(engine) {}

    void SendNotification(const std::string& text, int delaySeconds, int id);
    NativeResult SaveToSD(const std::string& pngPath, const std::string& confirmation);
    NativeResult ShareToTwitter(const std::string& pngPath);
    NativeResult ShareToInstagram(const std::string& pngPath);
    void GetJar();
    void ResetTellmaroFreeCoins();
    // One call of the ads and remote-values service ("startAction", "showBanner", ...).
    void callAdsService(std::string_view method, const std::vector<NativeArg>& args = {});

private:
    NativeResult call(std::string_view method, const std::vector<NativeArg>& args);
    void callOrLogError(std::string_view method, const std::vector<NativeArg>& args);

    Engine& engine_;
};

}  // namespace atelier
