// OutfitHistory: the undo and redo steps of the dress-up screen. Each entry is the whole outfit
// after one change (a tile tap with what the layer exclusions took off, a reset button, a look, a
// randomize); undo goes back one entry and redo forward again. A new change after some undos
// drops the steps that could have been redone, as editors do. Only the newest kMostSteps changes
// are kept. Coins and purchases are not part of it: an undo never gives back what was bought.
#pragma once
#include <deque>
#include <optional>

#include "dressing/outfit_snapshot.h"

namespace atelier {

class OutfitHistory {
public:
    static constexpr int kMostSteps = 128;

    // The outfit the history starts from (the restored outfit); clears every step.
    void start(const OutfitSnapshot& outfit);
    // The outfit after a change; false when it is the same outfit as now (nothing to undo).
    bool record(const OutfitSnapshot& outfit);
    // The outfit to go back to, or none at the oldest entry; the history moves with it.
    std::optional<OutfitSnapshot> undo();
    std::optional<OutfitSnapshot> redo();

    bool canUndo() const { return current_ > 0; }
    bool canRedo() const { return current_ + 1 < entries_.size(); }
    bool started() const { return !entries_.empty(); }
    const OutfitSnapshot* current() const { return entries_.empty() ? nullptr : &entries_[current_]; }
    // How many changes can be undone from the newest entry.
    int steps() const { return entries_.empty() ? 0 : int(entries_.size()) - 1; }

private:
    std::deque<OutfitSnapshot> entries_;
    size_t current_ = 0;
};

}  // namespace atelier
