// The ads service's stand-in: each request gets the answers the service would send to
// "TellmaroCMS", in the formats the game's side reads.
#include "platform/desktop/ads_stand_in.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "desktop_fixture.h"

namespace atelier {
namespace {

using testing::DesktopFixture;
using ::testing::ElementsAreArray;

using AdsStandInTest = DesktopFixture;

// Calls every request by name and compares the messages that come back, written as
// object.method(argument). Where a request carries an argument the answer often repeats it:
// isActionLoaded with "Exit" returns NotReady#Exit, which ties the answer to its request.
TEST_F(AdsStandInTest, EachRequestIsAnsweredAsTheServiceWould) {
    struct Case {
        const char* method;
        std::vector<NativeArg> args;
        // In the order of arrival; an empty list means that the request is accepted but answered
        // with nothing.
        std::vector<std::string> answers;
    };
    const std::vector<Case> cases{
        {"startAction",
         {std::string("Reward")},
         {"TellmaroCMS.TurnOffUserInteraction", "TellmaroCMS.VideoADAlert(Started)",
          "TellmaroCMS.VideoADAlert(Ended)", "TellmaroCMS.VideoADAlert(Reward)",
          "TellmaroCMS.RewardFinished()", "TellmaroCMS.TurnOnUserInteraction"}},
        {"startAction", {std::string("Click")}, {}},
        {"showBanner", {std::string("Banner")}, {"TellmaroCMS.BannerAlert(Unavailable)"}},
        {"showBanner", {}, {"TellmaroCMS.BannerAlert(Unavailable)"}},
        {"hideBanner", {}, {}},
        {"getCurrentTimeFromServer", {}, {"TellmaroCMS.CurrentTime(05.01.2026 12:00:00)"}},
        {"isActionLoaded", {std::string("Exit")}, {"TellmaroCMS.isActionLoadedResult(NotReady#Exit)"}},
        {"getValue",
         {std::string("Opcija"), std::string("Polje")},
         {"TellmaroCMS.ValueFromServer(Opcija#Polje#)"}},
        {"getValueFromServer",
         {std::string("10"), std::string("83")},
         {"TellmaroCMS.ReturnedValueFromServer(#10#83)"}},
        {"isVideoReady", {std::string("1")}, {"TellmaroCMS.VideoADAlert(Ready)"}},
        {"IsInterstitialReady", {3}, {"TellmaroCMS.InterstitialStatus(NotReady#3)"}},
        {"ShowTellmaroCMSInterstitial", {std::string("4")}, {"TellmaroCMS.InterstitialStatus(NotReady#4)"}},
    };
    start();
    // Takes away the ready message sent at the start, which would otherwise count as an answer to
    // the first case.
    posted();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        EXPECT_TRUE(activity->call(c.method, c.args));
        // Compares number and order too: a reward has to arrive between the end of the video and
        // the return of user interaction.
        EXPECT_THAT(posted(), ElementsAreArray(c.answers));
    }
}

TEST_F(AdsStandInTest, TheServiceIsReadyWhenTheActivityStarts) {
    start();
    // Exactly one message, sent without any request from the game.
    EXPECT_THAT(posted(), ElementsAreArray({"TellmaroCMS.onCMSReady(true)"}));
}

}  // namespace
}  // namespace atelier
