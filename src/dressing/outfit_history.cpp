#include "dressing/outfit_history.h"

namespace atelier {

void OutfitHistory::start(const OutfitSnapshot& outfit) {
    entries_.assign(1, outfit);
    current_ = 0;
}

bool OutfitHistory::record(const OutfitSnapshot& outfit) {
    if (entries_.empty()) {
        start(outfit);
        return false;
    }
    if (entries_[current_] == outfit) return false;
    entries_.erase(entries_.begin() + std::ptrdiff_t(current_) + 1, entries_.end());
    entries_.push_back(outfit);
    // The oldest entry is the start of the steps kept: one more than the steps themselves.
    while (int(entries_.size()) > kMostSteps + 1)
        entries_.pop_front();
    current_ = entries_.size() - 1;
    return true;
}

std::optional<OutfitSnapshot> OutfitHistory::undo() {
    if (!canUndo()) return std::nullopt;
    return entries_[--current_];
}

std::optional<OutfitSnapshot> OutfitHistory::redo() {
    if (!canRedo()) return std::nullopt;
    return entries_[++current_];
}

}  // namespace atelier
