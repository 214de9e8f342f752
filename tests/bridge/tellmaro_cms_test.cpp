// The ads and remote-values bridge: requests go out by name with the status they record, and the
// service's answers change the status, the log, the coins and the input as each one should.
#include "bridge/tellmaro_cms.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalogue/main_class.h"
#include "catalogue/my_player.h"
#include "catalogue/parser.h"
#include "engine/scene/audio.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/scene_object.h"
#include "game_services/input.h"
#include "support/game_fixture.h"

namespace atelier {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Plays both sides of the ads and remote-values bridge on a small scene. Requests made through the
// component, the parser or the controller are read back from the headless bridge, and the
// service's answers are sent in as messages to the "TellmaroCMS" object. Each test then compares
// the status text, the log lines, the coins or the input state. The log is matched line for line,
// so the fixture empties it after start-up, and tables of cases clear it again where each case has
// its own expected lines.
class TellmaroCMSTest : public ::testing::Test {
protected:
    void SetUp() override {
        sink = log::addSink([this](log::Level level, std::string_view line) {
            // Lines below Info are dropped, so debug output cannot upset the exact comparisons.
            if (level >= log::Level::Info) lines.emplace_back(line);
        });
        game = testing::startGame(
            testing::gameOptions(testing::sourceDir() / "tests/bridge/fixtures/tellmaro.scene.xml"));
        ASSERT_TRUE(game->loaded());
        MyPlayer::SetPlayer();
        auto* sound = game->find("SoundPoeni")->getComponent<AudioSource>();
        // The source gets a clip with no sound data, so that playing it shows up in the audio
        // record that sounds() counts.
        sound->clip = std::make_shared<AudioClip>("poeni", std::vector<std::uint8_t>{}, 0.3);
        game->runFrames(1);
        cms = TellmaroCMS::Instance();
        ASSERT_NE(cms, nullptr);
        // Start-up may log lines of its own; the tests expect to see just what they cause.
        lines.clear();
    }
    void TearDown() override {
        game.reset();
        // The sink holds a pointer to this fixture, so it is removed before the fixture goes, and
        // after the game that logs through it.
        log::removeSink(sink);
    }

    // Delivers a message as the service would, by object and method name, then runs one frame. A
    // nullopt text stands for a message that carries no argument.
    void send(const std::string& method, std::optional<std::string> text) {
        game->message("TellmaroCMS", method, std::move(text));
        game->runFrames(1);
    }
    int sounds() const { return int(game->audio().played().size()); }

    std::unique_ptr<HeadlessGame> game;
    TellmaroCMS* cms = nullptr;
    std::vector<std::string> lines;
    int sink = 0;
};

TEST_F(TellmaroCMSTest, TheObjectTakesTheClassNameSurvivesSceneLoadsAndCarriesTheInputWrapper) {
    SceneObject* object = game->find("TellmaroCMS");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(&cms->object(), object);
    EXPECT_EQ(game->find("Ads"), nullptr);
    EXPECT_TRUE(object->survivesSceneLoad());
    EXPECT_NE(object->getComponent<Input>(), nullptr);
}

TEST_F(TellmaroCMSTest, ShowAdStartsTheActionOnTheService) {
    Parser::ShowAd("Click");
    ASSERT_EQ(game->bridge().calls().size(), 1u);
    EXPECT_EQ(game->bridge().calls()[0].method, "startAction");
    EXPECT_EQ(game->bridge().calls()[0].args, std::vector<NativeArg>{std::string("Click")});
    EXPECT_THAT(lines, ElementsAre("Kliknut je StartCMSAction za Click"));
}

TEST_F(TellmaroCMSTest, TheBannerShowsAndHidesThroughTheController) {
    // A controller made on the spot, outside the scene, is enough: its banner calls still reach
    // the component in the scene.
    MainClass controller;
    controller.SetActiveAdMobBaner(false);
    controller.SetActiveAdMobBaner(true);
    const auto& calls = game->bridge().calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "hideBanner");
    EXPECT_TRUE(calls[0].args.empty());
    EXPECT_EQ(calls[1].method, "showBanner");
    EXPECT_EQ(calls[1].args, std::vector<NativeArg>{std::string("Banner")});
    EXPECT_THAT(lines, ElementsAre("Kliknut je HideBanner", "Kliknut je ShowBanner"));
}

TEST_F(TellmaroCMSTest, EachRequestSendsItsArgumentsAsTextsAndRecordsItsStatus) {
    // A request is described by what it sends and what it leaves behind. The logged flag tells
    // apart requests that also log from those that just record their status.
    struct Case {
        std::function<void(TellmaroCMS&)> run;
        const char* method;
        std::vector<NativeArg> args;
        const char* status;
        bool logged;
    };
    using S = std::string;
    // Numbers go out as texts, so 10 and 83 become "10" and "83". ShowBanner(7) sends no arguments
    // at all, unlike the controller's banner call, which sends "Banner".
    const std::vector<Case> cases{
        {[](TellmaroCMS& c) { c.ShowBanner(7); }, "showBanner", {}, "Kliknut je ShowBanner", false},
        {[](TellmaroCMS& c) { c.GetCurrentTimeFromServer(); },
         "getCurrentTimeFromServer",
         {},
         "Kliknuto je GetCurrentTimeFromServer",
         true},
        {[](TellmaroCMS& c) { c.IsActionLoaded("Exit"); },
         "isActionLoaded",
         {S("Exit")},
         "Kliknut je isActionLoaded za ID Exit",
         true},
        {[](TellmaroCMS& c) { c.GetValueFromServer("Opcija", "Polje"); },
         "getValue",
         {S("Opcija"), S("Polje")},
         "Kliknut je GetValueFromServer sa optionName-om: : Opcija valueName-om: Polje",
         true},
        {[](TellmaroCMS& c) { c.GetValueFromServerWithValues(10, 83); },
         "getValueFromServer",
         {S("10"), S("83")},
         "Kliknut je GetValueFromServer sa optionID-jem: 10 , i fieldID-jem: 83",
         false},
        {[](TellmaroCMS& c) {
             // The overload without arguments uses the two ids set just before it, and must send
             // the same kind of call as the one that takes them directly.
             c.SetOptionID(12);
             c.SetFieldID(100);
             c.GetValueFromServer();
         },
         "getValueFromServer",
         {S("12"), S("100")},
         "Kliknut je GetValueFromServer sa optionID-jem: 12 , i fieldID-jem: 100",
         false},
        {[](TellmaroCMS& c) { c.IsVideoReady(2); },
         "isVideoReady",
         {S("2")},
         "Kliknut je isVideoReady za ID 2",
         false},
        {[](TellmaroCMS& c) { c.IsInterstitialReady(3); },
         "IsInterstitialReady",
         {S("3")},
         "Kliknut je IsInterstitialReady za ID 3",
         false},
        {[](TellmaroCMS& c) { c.ShowTellmaroCMSInterstial(4); },
         "ShowTellmaroCMSInterstitial",
         {S("4")},
         "Kliknut je ShowInterstial/VideoAd sa ID-jem: 4",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // The record is emptied for each case, so the single call expected below is this case's
        // own.
        game->bridge().clear();
        lines.clear();
        c.run(*cms);
        ASSERT_EQ(game->bridge().calls().size(), 1u);
        EXPECT_EQ(game->bridge().calls()[0].method, c.method);
        EXPECT_EQ(game->bridge().calls()[0].args, c.args);
        EXPECT_EQ(cms->statusText, c.status);
        EXPECT_EQ(lines.size(), c.logged ? 1u : 0u);
    }
}

TEST_F(TellmaroCMSTest, AFailingCallIsLoggedAndTheStatusStaysAtTheRequest) {
    game->bridge().failMethod("startAction", "no activity");
    Parser::ShowAd("Exit");
    EXPECT_EQ(cms->statusText, "Kliknut je StartCMSAction za Exit");
    // The request's own line comes first and the failure second; the error goes to the log and
    // does not overwrite the status.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[1], ::testing::StartsWith("Error Contacting Android!"));
}

TEST_F(TellmaroCMSTest, AVideoRewardCreditsExactlyOneHundredCoinsWithTheFeedback) {
    send("VideoADAlert", "Started");
    send("VideoADAlert", "Reward");
    // The player begins with 1000 coins. "Started" adds nothing and "Reward" adds 100, giving
    // 1100, with one sound for the two messages.
    EXPECT_EQ(MyPlayer::myMoney, 1100);
    EXPECT_EQ(sounds(), 1);
    EXPECT_EQ(game->find("Plusici")->getComponent<ParticleEmitter>()->particleCount(), 20);
    EXPECT_THAT(lines, ElementsAre("VIDEO AD STARTED", "Dobio si nagradu od XXX coin-a"));
}

TEST_F(TellmaroCMSTest, RewardFinishedCreditsItsAmountOnlyWhenItIsAWholeNumber) {
    struct Case {
        const char* amount;
        int money;
        std::vector<std::string> logged;
    };
    // The money is a running total, so the order of the cases matters: 1000 + 250 = 1250, then the
    // empty text and "12x" leave it at 1250, and -50 brings it to 1200. "12x" gets as far as the
    // first log line but not the second, while an empty text logs a shorter line and no amount.
    const std::vector<Case> cases{
        {"250", 1250, {"V4VC SUCCESS amount = 250", "Reward finnished Nagrade : 250"}},
        {"", 1250, {"Reward finnished "}},
        {"12x", 1250, {"V4VC SUCCESS amount = 12x"}},
        {"-50", 1200, {"V4VC SUCCESS amount = -50", "Reward finnished Nagrade : -50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        lines.clear();
        send("RewardFinished", c.amount);
        EXPECT_EQ(MyPlayer::myMoney, c.money);
        EXPECT_EQ(lines, c.logged);
    }
    // Two sounds over four messages, matching the two amounts that changed the balance.
    EXPECT_EQ(sounds(), 2);
}

TEST_F(TellmaroCMSTest, StatusMessagesReadTheirFieldsAndStopWhenOneIsMissing) {
    struct Case {
        const char* method;
        const char* text;
        const char* status;  // empty: unchanged and nothing logged
    };
    // Fields are separated by '#', and a message with too few of them is ignored. The time must
    // come as two-digit day and month, then the year, so "5.1.2026" is refused. 31 February has
    // the right shape but is no real date, and the ISO form is what comes out, not what may go in.
    const std::vector<Case> cases{
        {"InterstitialStatus", "Ready#3", "Interstitial sa ID-jem: 3 je dostupan"},
        {"InterstitialStatus", "NotReady#3", "Interstitial sa ID-jem: 3 nije dostupan"},
        {"InterstitialStatus", "Ready", ""},
        {"isActionLoadedResult", "Ready#Reward", "Action sa imenom: Reward je dostupan"},
        {"isActionLoadedResult", "NotReady#Exit", "Action sa imenom: Exit nije dostupan"},
        {"isActionLoadedResult", "Ready", ""},
        {"ValueFromServer", "1#2#plava", "Procitana vrednost za option:1 i field:2 sa servera je: plava"},
        {"ValueFromServer", "1#2", ""},
        {"BannerAlert", "Ready", "Banner ready!"},
        {"BannerAlert", "Unavailable", "Banner unavailable!"},
        {"CurrentTime", "05.01.2026 13:45:10", "Trenutno vreme na serveru je: 2026-01-05T13:45:10"},
        {"CurrentTime", "5.1.2026 13:45:10", ""},
        {"CurrentTime", "31.02.2026 10:00:00", ""},
        {"CurrentTime", "2026-01-05T13:45:10", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.text);
        // A known text is put in first, so a message that is ignored can be told from one that
        // writes a status.
        cms->statusText = "before";
        lines.clear();
        send(c.method, c.text);
        if (*c.status) {
            EXPECT_EQ(cms->statusText, c.status);
            EXPECT_THAT(lines, ElementsAre(c.status));
        } else {
            EXPECT_EQ(cms->statusText, "before");
            EXPECT_THAT(lines, IsEmpty());
        }
    }
    // Still true at the end, although the "Unavailable" case ran after the "Ready" one.
    EXPECT_TRUE(TellmaroCMS::bannerReady);
}

TEST_F(TellmaroCMSTest, ReturnedValuesAreRecordedForTheKnownIdsOnlyAndNotLogged) {
    struct Case {
        const char* text;
        const char* status;
    };
    // The fields are value, option and field, in that order. The pairs 10 and 83, 10 and 102, and
    // 12 and 100 are known, each with its own wording. Option 11 with field 83 is not, and "5#10"
    // lacks its last field, so both leave the status alone.
    const std::vector<Case> cases{
        {"5#10#83", "Procitana vrednost 1 sa servera je: 5 , za optionID: 10 , za fieldID: 83"},
        {"7#10#102", "Procitana vrednost 2 sa servera je: 7 , za optionID: 10 , za fieldID: 102"},
        {"9#12#100", "9 , optionID: 12 , fieldID: 100"},
        {"5#11#83", "before"},
        {"5#10", "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        cms->statusText = "before";
        send("ReturnedValueFromServer", c.text);
        EXPECT_EQ(cms->statusText, c.status);
    }
    // The log is not cleared between the cases, so this covers all of them at once.
    EXPECT_THAT(lines, IsEmpty());
}

TEST_F(TellmaroCMSTest, ServiceReadinessOtherThanTrueOrFalseLogsThePreviousStatusAgain) {
    send("onCMSReady", "true");
    EXPECT_TRUE(TellmaroCMS::cmsReady);
    // This matches neither expected answer, so no new status is written and the one set by "true"
    // is logged a second time.
    send("onCMSReady", "maybe");
    send("onCMSReady", "false");
    EXPECT_FALSE(TellmaroCMS::cmsReady);
    EXPECT_THAT(lines, ElementsAre("CMS je inicijalizovan :)", "CMS je inicijalizovan :)",
                                   "Doslo je do greske, CMS jos uvek nije inicijalizovan!"));
}

TEST_F(TellmaroCMSTest, AnAdCoveringTheScreenSwitchesTheInputOffAndOn) {
    send("TurnOffUserInteraction", std::nullopt);
    EXPECT_TRUE(Input::overRideNeeded);
    // While the override is on, the touch list is null, so code that reads it has to check first.
    EXPECT_EQ(Input::touches, nullptr);
    send("TurnOnUserInteraction", std::nullopt);
    EXPECT_FALSE(Input::overRideNeeded);
    EXPECT_THAT(lines, ElementsAre("TurnOffUserInteraction", "TurnOnUserInteraction"));
}

}  // namespace
}  // namespace atelier
