// Input scripts: the commands, their quoted names and numbers.
#include "fuzz_support.h"
#include "platform/headless/script.h"

using namespace atelier;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    ScriptError error;
    auto commands = parseScript(fuzz::asText(data, size), &error);
    if (!commands && error.message.empty()) std::abort();  // a refusal always says why
    return 0;
}
