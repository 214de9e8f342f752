// WarnOnce: a warning that a player or animator would otherwise repeat every frame (a curve
// naming a missing child, an event nobody answers) is written the first time only.
#pragma once
#include <string>
#include <unordered_set>

#include "engine/core/log.h"

namespace atelier {

class WarnOnce {
public:
    void warn(std::string message) {
        if (said_.insert(message).second) log::warn(message);
    }

private:
    std::unordered_set<std::string> said_;
};

}  // namespace atelier
