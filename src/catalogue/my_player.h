// MyPlayer: the run-long store of the player's coins and stored user fields, loaded from the
// preference store when the dress-up screen is created (SetPlayer, called by MainClass) and
// written back after every change. A change updates the field at once; the preference write and
// the "Money" label follow at the next drain of the DoOnMainThread queue, which reads the fields
// when it runs, so several changes in one frame store the latest value.
//
// The balance never overflows: additions and subtractions stop at the int32 limits.
// reset() brings the store back to the start of a run; the engine is reached through
// gameEngine() (see game_engine.h).
#pragma once
#include <cstdint>
#include <string>

namespace atelier {

class TextLabel;

class MyPlayer {
public:
    static inline std::int32_t isFirstStart = 0;  // as stored at start: 0 for the whole first run
    static inline bool isInPhotoMode = false;
    static inline std::int32_t myMoney = 0;
    static inline std::string myUser;
    // Thumbnail stems of the bought items joined by "#", in the order bought; "clear" for none.
    static inline std::string myDataUpdateParseList;
    static inline std::string myDataUpdateAt;      // "-" from the first start on
    static inline TextLabel* moneyText = nullptr;  // the label of "Money"

    static constexpr std::int32_t kStartingCoins = 1000;

    // Loads the stored fields, or writes the first-start defaults, and queues the balance display.
    static void SetPlayer();
    static void AddMoney(std::int32_t pare);
    static void SpentMoney(std::int32_t pare);  // unchecked: callers ask isEnoughMoney first
    static bool isEnoughMoney(std::int32_t pare);
    // Queue the store-and-show action of the balance, and the store action of the bought list.
    static void SetMyMoney();
    static void SetMyDataUpdateParse();
    // Stores the balance and the bought list now, in one save with every other pending change (a
    // purchase key): a purchase is committed before the outfit file names the item. The queued
    // actions still run and show the balance.
    static void storeWalletNow();

    // Back to the state of a new run (tests run several games in one process); writes still queued
    // from the last run are dropped with the queue.
    static void reset();
};

}  // namespace atelier
