// Calls into the activity: each goes out by name with its arguments in order, and a failure is
// logged or handed back as each kind of call promises.
#include "bridge/activity_calls.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_game.h"
#include "support/log_capture.h"

namespace atelier {
namespace {

// Checks the calls that go out to the activity against the headless game's bridge, which records
// each method name with its arguments and can be told to fail chosen methods. The first test
// compares that record with what was asked for, in call order. The second makes methods fail and
// reads the captured warnings, where this helper accepts a line that holds the text at any
// position.
bool anyLineStartsWith(const std::vector<std::string>& lines, std::string_view start) {
    for (const auto& line : lines)
        if (line.find(start) != std::string::npos) return true;
    return false;
}

TEST(ActivityCallsTest, EachCallGoesOutByNameWithItsArguments) {
    HeadlessGame game;
    ActivityCalls activity(game.engine());
    activity.SendNotification("Nova dreska", 172800, 1);
    EXPECT_TRUE(activity.SaveToSD("/data/Screenshot1.png", "Saved!"));
    activity.ShareToInstagram("/data/Screenshot1.png");
    activity.GetJar();
    activity.callAdsService("startAction", {std::string("Click")});

    const auto& calls = game.bridge().calls();
    // The entries below are read by index, so a wrong count has to end the test here.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].method, "SendNotification");
    EXPECT_EQ(calls[0].args, (std::vector<NativeArg>{std::string("Nova dreska"), 172800, 1}));
    EXPECT_EQ(calls[1].args,
              (std::vector<NativeArg>{std::string("/data/Screenshot1.png"), std::string("Saved!")}));
    // One argument was given, yet two go out: the second is an empty text.
    EXPECT_EQ(calls[2].args, (std::vector<NativeArg>{std::string("/data/Screenshot1.png"), std::string()}));
    EXPECT_TRUE(calls[3].args.empty());
    EXPECT_EQ(calls[4].method, "startAction");
}

TEST(ActivityCallsTest, FailuresAreLoggedOrHandedBack) {
    HeadlessGame game;
    for (const char* method : {"SendNotification", "GetJar", "showBanner", "SaveToSD"})
        game.bridge().failMethod(method, "no activity");
    ActivityCalls activity(game.engine());
    testing::LogCapture log;

    activity.SendNotification("x", 1, 2);
    EXPECT_TRUE(anyLineStartsWith(log.warnings(), "!!!!!!!!!!!!!!!!!!!!!!!!!!! ERROR "));
    activity.callAdsService("showBanner");
    EXPECT_TRUE(anyLineStartsWith(log.warnings(), "Error Contacting Android!"));
    // The two failures above have already logged warnings, so the count is taken here and must not
    // grow during SaveToSD, whose failure comes back in its result instead.
    const size_t logged = log.warnings().size();
    NativeResult saved = activity.SaveToSD("/p.png", "ok");
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.error, "no activity");
    EXPECT_EQ(log.warnings().size(), logged);  // the caller decides what to say
}

}  // namespace
}  // namespace atelier
