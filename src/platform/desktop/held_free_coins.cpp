/*
 * Keeps a count that is never negative in memory and writes it to the file when credits are added
 * or consumed, so that the constructor finds it at the next start. A missing or unusable file
 * leaves the count at zero.
 */
#include "platform/desktop/held_free_coins.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/files.h"

namespace atelier {

HeldFreeCoins::HeldFreeCoins(std::filesystem::path file) : file_(std::move(file)) {
    if (!files::exists(file_)) return;
    const std::optional<std::string> text = files::readText(file_);
    if (!text) return;
    const std::optional<int> units = parseInt(*text);
    if (!units || *units < 0) {
        log::warn(str("free coins: ", file_.string(), " does not hold a number of units; nothing is held"));
        return;
    }
    units_ = *units;
}

void HeldFreeCoins::hold(int units) {
    if (units <= 0) return;
    // Added in long long and capped: 2147483647 held plus 1 stays 2147483647, where an int sum
    // would overflow.
    units_ = int(std::min<long long>(static_cast<long long>(units_) + units, INT_MAX));
    save();
}

void HeldFreeCoins::consume() {
    if (units_ == 0) return;
    units_ = 0;
    save();
}

void HeldFreeCoins::save() const {
    files::writeAtomically(file_, files::asBytes(toText(units_)));
}

}  // namespace atelier
