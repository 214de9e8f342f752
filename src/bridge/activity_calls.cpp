/*
 * Packs typed arguments into a list and sends them under a method name to the engine's bridge.
 * Every request goes through call, which returns the bridge's result unchanged; the two logging
 * wrappers consume that result and differ only in the text they put before it. The names are plain
 * strings, so a misspelt one compiles and can show up only at run time.
 */
#include "bridge/activity_calls.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/engine.h"

namespace atelier {

NativeResult ActivityCalls::call(std::string_view method, const std::vector<NativeArg>& args) {
    return engine_.bridge().call(method, args);
}

void ActivityCalls::callOrLogError(std::string_view method, const std::vector<NativeArg>& args) {
    if (NativeResult result = call(method, args); !result)
        log::error(str("!!!!!!!!!!!!!!!!!!!!!!!!!!! ERROR ", describeCall(method, args), ": ", result.error));
}

void ActivityCalls::SendNotification(const std::string& text, int delaySeconds, int id) {
    callOrLogError("SendNotification", {text, delaySeconds, id});
}

NativeResult ActivityCalls::SaveToSD(const std::string& pngPath, const std::string& confirmation) {
    return call("SaveToSD", {pngPath, confirmation});
}

NativeResult ActivityCalls::ShareToTwitter(const std::string& pngPath) {
    // Two arguments go out although the method takes one path: the second is an empty string.
    return call("ShareToTwitter", {pngPath, std::string()});
}

NativeResult ActivityCalls::ShareToInstagram(const std::string& pngPath) {
    return call("ShareToInstagram", {pngPath, std::string()});
}

void ActivityCalls::GetJar() {
    callOrLogError("GetJar", {});
}

void ActivityCalls::ResetTellmaroFreeCoins() {
    callOrLogError("ResetTellmaroFreeCoins", {});
}

void ActivityCalls::callAdsService(std::string_view method, const std::vector<NativeArg>& args) {
    if (NativeResult result = call(method, args); !result)
        log::error(str("Error Contacting Android! ", describeCall(method, args), ": ", result.error));
}

}  // namespace atelier
