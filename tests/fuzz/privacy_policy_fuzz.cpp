// The privacy policy resource: its named strings, the link and the address.
#include <string>

#include "bridge/privacy_policy_loader.h"
#include "fuzz_support.h"

using namespace atelier;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    PrivacyPolicyLoader loader;
    loader.readPolicy(std::string(fuzz::asText(data, size)));
    return 0;
}
