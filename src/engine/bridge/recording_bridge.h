// RecordingBridge: a NativeBridge for tests and for running without a native side. It records every
// call in order and answers ok, except for methods it was told to fail.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bridge/native_bridge.h"

namespace atelier {

struct RecordedCall {
    std::string method;
    std::vector<NativeArg> args;
};

class RecordingBridge final : public NativeBridge {
public:
    // Failed calls are recorded too: the caller did make them.
    NativeResult call(std::string_view method, const std::vector<NativeArg>& args) override;

    const std::vector<RecordedCall>& calls() const { return calls_; }
    std::vector<RecordedCall> callsTo(std::string_view method) const;
    void clear() { calls_.clear(); }  // forgets the calls; methods told to fail keep failing

    // From now on every call of `method` returns a failure carrying `error`.
    void failMethod(std::string method, std::string error);

private:
    std::vector<RecordedCall> calls_;
    std::map<std::string, std::string, std::less<>> failures_;
};

}  // namespace atelier
