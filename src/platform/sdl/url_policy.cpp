#include "platform/sdl/url_policy.h"

#include <algorithm>

#include "engine/core/text.h"

namespace atelier {

bool isOpenableAddress(std::string_view url) {
    // Without the cast, UTF-8 bytes above 0x7F would be negative where char is signed and count as
    // below 0x20.
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return false;
    const std::string lower = toLower(url);
    for (std::string_view scheme : {"http://", "https://", "mailto:"})
        if (startsWith(lower, scheme) && lower.size() > scheme.size()) return true;
    return false;
}

}  // namespace atelier
