// The undo steps on their own: how many are kept, and what a change after an undo drops.
#include <gtest/gtest.h>

#include "dressing/outfit_history.h"

namespace atelier {
namespace {

OutfitSnapshot outfitNumber(int n) {
    OutfitSnapshot outfit;
    outfit.slots[1] = {"top" + std::to_string(n), true};
    return outfit;
}

TEST(OutfitHistory, KeepsTheNewestStepsAndUndoesThemInOrder) {
    OutfitHistory history;
    history.start(outfitNumber(0));
    for (int n = 1; n <= 200; ++n)
        EXPECT_TRUE(history.record(outfitNumber(n)));
    EXPECT_EQ(history.steps(), OutfitHistory::kMostSteps);
    EXPECT_GE(OutfitHistory::kMostSteps, 100);
    for (int n = 199; n >= 200 - OutfitHistory::kMostSteps; --n)
        EXPECT_EQ(history.undo(), outfitNumber(n));
    EXPECT_FALSE(history.undo().has_value());  // the oldest kept outfit is where undo stops
    EXPECT_EQ(history.redo(), outfitNumber(201 - OutfitHistory::kMostSteps));
}

TEST(OutfitHistory, AChangeAfterAnUndoDropsTheRedoSteps) {
    OutfitHistory history;
    history.start(outfitNumber(0));
    history.record(outfitNumber(1));
    history.record(outfitNumber(2));
    EXPECT_EQ(history.undo(), outfitNumber(1));
    EXPECT_TRUE(history.canRedo());
    history.record(outfitNumber(3));
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undo(), outfitNumber(1));
    EXPECT_EQ(history.undo(), outfitNumber(0));
}

TEST(OutfitHistory, TheSameOutfitAgainIsNoStep) {
    OutfitHistory history;
    history.start(outfitNumber(0));
    EXPECT_FALSE(history.record(outfitNumber(0)));
    EXPECT_FALSE(history.canUndo());
}

}  // namespace
}  // namespace atelier
