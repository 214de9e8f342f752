/*
 * Formats native calls as text for log lines; describeCall joins what describe gives for each
 * argument.
 */
#include "engine/bridge/native_bridge.h"

#include "engine/core/text.h"

namespace atelier {

std::string describe(const NativeArg& arg) {
    // NativeArg has just two alternatives, so whatever is not an int is a string.
    if (const int* number = std::get_if<int>(&arg)) return toText(*number);
    return str("\"", std::get<std::string>(arg), "\"");
}

std::string describeCall(std::string_view method, const std::vector<NativeArg>& args) {
    std::string out = str(method, "(");
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) out += ", ";
        out += describe(args[i]);
    }
    return out + ")";
}

}  // namespace atelier
