/*
 * Keeps a list of calls and a table of failures by method name; call writes to the first and takes
 * its answer from the second.
 */
#include "engine/bridge/recording_bridge.h"

namespace atelier {

NativeResult RecordingBridge::call(std::string_view method, const std::vector<NativeArg>& args) {
    calls_.push_back(RecordedCall{std::string(method), args});
    auto failure = failures_.find(method);
    if (failure == failures_.end()) return {};
    return NativeResult{false, failure->second};
}

std::vector<RecordedCall> RecordingBridge::callsTo(std::string_view method) const {
    std::vector<RecordedCall> matching;
    for (const RecordedCall& recorded : calls_) {
        if (recorded.method == method) matching.push_back(recorded);
    }
    return matching;
}

void RecordingBridge::failMethod(std::string method, std::string error) {
    // Telling the same method to fail again replaces its earlier error text.
    failures_.insert_or_assign(std::move(method), std::move(error));
}

}  // namespace atelier
