/*
 * Exercises a bridge that records native calls instead of needing a platform behind it, and the
 * functions that print such calls. Calls succeed unless their method was set to fail, and both
 * kinds are recorded in order for the test to look up afterwards.
 */
#include "engine/bridge/recording_bridge.h"

#include <gtest/gtest.h>

namespace atelier {
namespace {

TEST(RecordingBridge, RecordsEveryCallWithItsArguments) {
    RecordingBridge bridge;
    // Calls go through the base interface, as engine code would make them, while the records are
    // read from the concrete type.
    NativeBridge& native = bridge;
    EXPECT_TRUE(native.call("SendNotification", {std::string("Nova dreska!"), 172800, 1}));
    EXPECT_TRUE(native.call("GetJar", {}));
    EXPECT_TRUE(native.call("SendNotification", {std::string("Rasprodaja"), 60, 2}));

    ASSERT_EQ(bridge.calls().size(), 3u);
    EXPECT_EQ(bridge.calls()[1].method, "GetJar");
    EXPECT_TRUE(bridge.calls()[1].args.empty());

    std::vector<RecordedCall> notifications = bridge.callsTo("SendNotification");
    ASSERT_EQ(notifications.size(), 2u);
    // Arguments keep their type as well as their value; the get below would throw if the third
    // were not an int.
    EXPECT_EQ(notifications[0].args, (std::vector<NativeArg>{std::string("Nova dreska!"), 172800, 1}));
    EXPECT_EQ(std::get<int>(notifications[1].args[2]), 2);
    EXPECT_TRUE(bridge.callsTo("SaveToSD").empty());

    bridge.clear();
    EXPECT_TRUE(bridge.calls().empty());
}

TEST(RecordingBridge, FailsOnlyTheMethodsItWasToldTo) {
    RecordingBridge bridge;
    bridge.failMethod("SaveToSD", "no gallery");

    NativeResult failed =
        bridge.call("SaveToSD", {std::string("/data/Screenshot1.png"), std::string("Saved!")});
    NativeResult passed =
        bridge.call("ShareToTwitter", {std::string("/data/Screenshot1.png"), std::string()});

    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error, "no gallery");
    EXPECT_TRUE(passed);
    EXPECT_EQ(passed.error, "");
    EXPECT_EQ(bridge.callsTo("SaveToSD").size(), 1u);  // a failed call was still made

    bridge.clear();
    // Clearing drops the recorded calls but not the failure set earlier, so this method still
    // fails.
    EXPECT_FALSE(bridge.call("SaveToSD", {}));
}

TEST(DescribeNativeArgs, QuotesTextsAndKeepsNumbersPlain) {
    EXPECT_EQ(describe(NativeArg{std::string("Nova dreska")}), "\"Nova dreska\"");
    EXPECT_EQ(describe(NativeArg{-5}), "-5");
    // The quotes tell the text "7" from the number 7 in a printed call.
    EXPECT_EQ(describe(NativeArg{std::string("7")}), "\"7\"");
    EXPECT_EQ(describeCall("SendNotification", {std::string("Hi"), 60, 3}),
              "SendNotification(\"Hi\", 60, 3)");
    EXPECT_EQ(describeCall("GetJar", {}), "GetJar()");
}

}  // namespace
}  // namespace atelier
