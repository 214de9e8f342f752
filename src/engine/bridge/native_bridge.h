// NativeBridge: the seam to the app's native side ("the activity"). Game code calls its methods by
// name with text and int arguments; nothing comes back from a call except whether it went out.
// Answers arrive later as NativeMessages (message_queue.h) addressed to named scene objects.
#pragma once
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace atelier {

using NativeArg = std::variant<std::string, int>;

struct NativeResult {
    bool ok = true;
    std::string error;  // why the call did not go out; empty when ok
    explicit operator bool() const { return ok; }
};

class NativeBridge {
public:
    virtual ~NativeBridge() = default;
    // Main thread only. A failure is returned, never thrown; the caller decides whether to log it.
    virtual NativeResult call(std::string_view method, const std::vector<NativeArg>& args) = 0;
};

// For log lines: a text argument in double quotes, an int in decimal digits.
std::string describe(const NativeArg& arg);
// "SendNotification(\"Nova dreska\", 172800, 1)"
std::string describeCall(std::string_view method, const std::vector<NativeArg>& args);

}  // namespace atelier
