/*
 * Tests for the wallet that MyPlayer keeps in static fields. Adding or spending money changes the
 * balance in memory at once, while the preference store and the "Money" label catch up when
 * DoOnMainThread drains its queue, which here happens by running a frame. Many checks therefore
 * come in pairs, before and after frame(). The last two tests need no wallet: they check that the
 * queue component can be created by name and in which order a drain runs its actions.
 */
#include <gtest/gtest.h>

#include <limits>

#include "catalogue/catalogue_game.h"
#include "catalogue/do_on_main_thread.h"
#include "catalogue/my_player.h"
#include "catalogue/register_types.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/text_label.h"
#include "engine/scene/type_registry.h"

namespace atelier {
namespace {

using testing::CatalogueGame;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// The wallet's scene: the "Money" label and the object that drains the queue.
class WalletTest : public ::testing::Test {
protected:
    WalletTest() { buildScene(); }

    // Called again after a restart so that label points to the component in the current scene;
    // SetPlayer must find the same one.
    void buildScene() {
        Scene& scene = game.game().scene();
        label = scene.createObject("Money")->addComponent<TextLabel>();
        scene.createObject("MainThread")->addComponent<DoOnMainThread>();
    }
    // Stored preferences outlive the restart, so a following SetPlayer takes the path of a
    // returning player.
    void restart() {
        game.restart();
        buildScene();
    }
    void frame() { game.game().runFrames(1); }

    CatalogueGame game;
    TextLabel* label = nullptr;
};

TEST_F(WalletTest, AFirstStartGivesTheGuestAThousandCoins) {
    MyPlayer::SetPlayer();
    // The field holds what the store said before this call, so it is 0 here although the stored
    // key already reads 1 below.
    EXPECT_EQ(MyPlayer::isFirstStart, 0);
    EXPECT_EQ(MyPlayer::myMoney, 1000);
    EXPECT_EQ(MyPlayer::myUser, "guest");
    EXPECT_EQ(MyPlayer::myDataUpdateParseList, "clear");
    EXPECT_EQ(MyPlayer::moneyText, label);

    PrefStore& prefs = game.prefs();
    EXPECT_EQ(prefs.getInt("isFirstStart"), 1);
    EXPECT_EQ(prefs.getString("user"), "guest");
    EXPECT_EQ(prefs.getString("dataUpdateParseguest"), "clear");
    EXPECT_EQ(prefs.getString("dataUpdate_guest"), "-");
    // No frame has run yet: SetPlayer has to save by itself, without the queue.
    EXPECT_FALSE(prefs.hasUnsavedChanges());
    EXPECT_EQ(label->text(), "") << "the label follows at the next drain";

    // What a game killed right now leaves on disk: the start and its coins, together.
    {
        // A second store on the same file sees only what was written to disk, not values still
        // held in memory by the first.
        PrefStore onDisk;
        ASSERT_TRUE(onDisk.open(prefs.file()));
        EXPECT_EQ(onDisk.getInt("isFirstStart"), 1);
        EXPECT_EQ(onDisk.getInt("myMoney"), 1000);
        EXPECT_EQ(onDisk.getString("dataUpdateParseguest"), "clear");
    }

    frame();
    EXPECT_EQ(prefs.getInt("myMoney"), 1000);
    EXPECT_EQ(label->text(), "1000");
    EXPECT_FALSE(prefs.hasUnsavedChanges());
}

TEST_F(WalletTest, ALaterStartReadsTheWalletBack) {
    MyPlayer::SetPlayer();
    MyPlayer::SpentMoney(250);
    MyPlayer::myDataUpdateParseList = "top03";
    MyPlayer::SetMyDataUpdateParse();
    // The new balance, 1000 - 250 = 750, reaches the store only in this drain; without it the
    // restart would read 1000 back.
    frame();

    restart();
    MyPlayer::SetPlayer();
    EXPECT_EQ(MyPlayer::isFirstStart, 1);
    EXPECT_EQ(MyPlayer::myMoney, 750);
    EXPECT_EQ(MyPlayer::myUser, "guest");
    EXPECT_EQ(MyPlayer::myDataUpdateParseList, "top03");
    EXPECT_EQ(MyPlayer::myDataUpdateAt, "-");
    frame();
    EXPECT_EQ(label->text(), "750");
    EXPECT_EQ(game.prefs().getInt("myMoney"), 750);
}

TEST_F(WalletTest, APartlyClearedStoreReadsAsNoCoins) {
    MyPlayer::SetPlayer();
    frame();
    // Only the coins go. "isFirstStart" is still 1, so SetPlayer does not hand out the first 1000
    // again and the missing key reads as 0.
    game.prefs().deleteKey("myMoney");
    game.prefs().save();
    restart();
    MyPlayer::SetPlayer();
    EXPECT_EQ(MyPlayer::myMoney, 0);
}

TEST_F(WalletTest, ChangesInOneFrameAreStoredAndShownAtTheNextDrain) {
    MyPlayer::SetPlayer();
    frame();
    MyPlayer::AddMoney(50);
    MyPlayer::AddMoney(50);
    EXPECT_EQ(MyPlayer::myMoney, 1100);
    EXPECT_EQ(label->text(), "1000");
    EXPECT_EQ(game.prefs().getInt("myMoney"), 1000);
    frame();
    EXPECT_EQ(label->text(), "1100");
    EXPECT_EQ(game.prefs().getInt("myMoney"), 1100);
    EXPECT_TRUE(DoOnMainThread::ExecuteOnMainThread.empty());
}

TEST_F(WalletTest, ANegativeBalanceShowsItsSign) {
    MyPlayer::SetPlayer();
    // Spending is not refused for lack of coins: 1000 - 1001 leaves -1.
    MyPlayer::SpentMoney(1001);
    frame();
    EXPECT_EQ(label->text(), "-1");
}

TEST_F(WalletTest, EnoughMoneyMeansNotBelowZeroAfterwards) {
    struct Case {
        std::int32_t balance, price;
        bool enough;
    };
    // The two cases with both limits have differences that do not fit into 32 bits, so a plain
    // int32 subtraction could not answer them. -5 with a price of -5 leaves exactly 0, which
    // counts as enough.
    for (Case c : {Case{300, 300, true}, Case{299, 300, false}, Case{0, 0, true}, Case{kMin, kMax, false},
                   Case{kMax, kMin, true}, Case{-5, -5, true}}) {
        SCOPED_TRACE(::testing::Message() << c.balance << " - " << c.price);
        MyPlayer::myMoney = c.balance;
        EXPECT_EQ(MyPlayer::isEnoughMoney(c.price), c.enough);
    }
}

TEST_F(WalletTest, TheBalanceStopsAtTheInt32Limits) {
    struct Case {
        std::int32_t balance, added, spent, result;
    };
    // The amount is added first, then the other is spent. kMin + 10 - 11 would land one below the
    // minimum and stays at kMin; 0 - kMin would be one above the maximum and stays at kMax.
    for (Case c : {Case{1000, kMax, 0, kMax}, Case{kMax, 1, 0, kMax}, Case{kMin + 10, 0, 11, kMin},
                   Case{0, 0, kMin, kMax}, Case{-1, kMin, 0, kMin}, Case{1000, 50, 30, 1020}}) {
        SCOPED_TRACE(::testing::Message() << c.balance << " + " << c.added << " - " << c.spent);
        MyPlayer::myMoney = c.balance;
        MyPlayer::AddMoney(c.added);
        MyPlayer::SpentMoney(c.spent);
        EXPECT_EQ(MyPlayer::myMoney, c.result);
    }
}

// The first start stores its coins with its other fields; every later change waits for the queue.
TEST_F(WalletTest, WithoutTheQueueObjectNoChangeIsStored) {
    game.game().scene().destroy(game.game().find("MainThread"));
    MyPlayer::SetPlayer();
    MyPlayer::AddMoney(50);
    // One frame would do if anything drained the queue; after three, the 50 coins are still only
    // in memory.
    game.game().runFrames(3);
    EXPECT_EQ(MyPlayer::myMoney, 1050);
    EXPECT_EQ(game.prefs().getInt("myMoney"), 1000);
    EXPECT_EQ(label->text(), "");
}

TEST(DoOnMainThreadQueue, TheSceneCanNameIt) {
    TypeRegistry registry;
    registerCatalogueTypes(registry);
    auto component = registry.create("DoOnMainThread");
    // The cast gives null for a wrong type and for an empty result alike, so an unregistered name
    // fails here too.
    EXPECT_NE(dynamic_cast<DoOnMainThread*>(component.get()), nullptr);
}

TEST(DoOnMainThreadQueue, ADrainRunsActionsInOrderAlsoThoseQueuedMeanwhile) {
    std::vector<int> ran;
    // This action appends to the queue while it is being run from it. The 3 has to come after the
    // 2 that was already waiting, yet within the same drain.
    DoOnMainThread::ExecuteOnMainThread.push_back([&] {
        ran.push_back(1);
        DoOnMainThread::ExecuteOnMainThread.push_back([&] { ran.push_back(3); });
    });
    DoOnMainThread::ExecuteOnMainThread.push_back([&] { ran.push_back(2); });
    DoOnMainThread::drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(DoOnMainThread::ExecuteOnMainThread.empty());
}

}  // namespace
}  // namespace atelier
