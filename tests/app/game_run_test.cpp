// A run's start and end: every static store of the game starts over for each game, so a game
// started after another in the same process (the harness, the test programs) begins where a new
// program would.
#include "app/game_types/game_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/tellmaro_cms.h"
#include "catalogue/my_player.h"
#include "catalogue/parser.h"
#include "game_services/game_engine.h"
#include "game_services/input.h"
#include "localization/language_manager.h"
#include "support/game_fixture.h"
#include "viewer/rotate_girl.h"

namespace atelier::testing {
namespace {

// What a run starts from, as the stores tell it once the start-up is over.
struct StartState {
    int coins = 0;
    std::string language;
    std::string buyText;
    int category = 0;
    std::vector<std::string> outfit;
    bool cmsReady = false;
    bool bannerReady = false;
    bool interactionOff = false;
    bool turning = false;
    bool operator==(const StartState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const StartState& s) {
    out << s.coins << " coins, " << s.language << " (\"" << s.buyText << "\"), category " << s.category
        << ", cms " << s.cmsReady << ", banner " << s.bannerReady << ", interaction off " << s.interactionOff
        << ", turning " << s.turning << ", outfit";
    for (const std::string& item : s.outfit)
        out << " " << item;
    return out;
}

StartState startState() {
    StartState s;
    s.coins = MyPlayer::myMoney;
    s.language = LanguageManager::chosenLanguage;
    s.buyText = LanguageManager::buy;
    s.category = Parser::currentCategory;
    for (const struct_ItemDressed& entry : Parser::listItemDressed)
        s.outfit.push_back(entry.itemName + "###" + std::to_string(entry.category));
    s.cmsReady = TellmaroCMS::cmsReady;
    s.bannerReady = TellmaroCMS::bannerReady;
    s.interactionOff = Input::overRideNeeded;
    s.turning = RotateGirl::isRotateDoll;
    return s;
}

// A fresh game on a folder of its own, up to the interactive dress-up screen.
StartState startFresh(std::unique_ptr<HeadlessGame>& game, TempDir& data) {
    game = startGame(data.path());
    EXPECT_TRUE(game->loaded());
    EXPECT_TRUE(runUntilInteractive(*game));
    return startState();
}

TEST(GameRun, ASecondGameInTheSameProcessStartsAsTheFirstDidWhateverTheFirstLeft) {
    TempDir firstData("atelier-run-first");
    std::unique_ptr<HeadlessGame> game;
    const StartState fresh = startFresh(game, firstData);
    EXPECT_EQ(fresh.coins, 1000);
    EXPECT_EQ(fresh.language, "_en");
    EXPECT_EQ(fresh.buyText, "Buy");
    EXPECT_FALSE(fresh.outfit.empty());

    // The first game plays on: coins, another language, an open category, the ads service ready,
    // an ad covering the screen, a turn of the doll under way, another outfit.
    ASSERT_TRUE(game->tap("ButtonLanguage"));  // the intro's chooser
    game->runFrames(30);
    ASSERT_TRUE(game->tap("_de"));
    game->runFrames(2);
    testing::leaveIntro(*game);
    game->runFrames(1);
    game->message("GetJarReciverManager", "ReciveJar", "150");
    game->message("TellmaroCMS", "onCMSReady", "true");
    game->message("TellmaroCMS", "BannerAlert", "Ready");
    game->runFrames(1);
    ASSERT_TRUE(game->tap("Category_1"));
    game->runFrames(90);
    Parser::listItemDressed.front().itemName = "item_0";
    RotateGirl::isRotateDoll = true;
    Input::TurnOffUserInteraction();
    const StartState played = startState();
    ASSERT_EQ(played.coins, 1150);
    ASSERT_EQ(played.language, "_de");
    ASSERT_NE(played.buyText, "Buy");
    ASSERT_EQ(played.category, 1);
    ASSERT_TRUE(played.cmsReady && played.bannerReady && played.interactionOff);

    game.reset();
    EXPECT_EQ(gameEngine(), nullptr) << "an ended run leaves no engine bound";

    TempDir secondData("atelier-run-second");
    const StartState again = startFresh(game, secondData);
    EXPECT_EQ(again, fresh);
    EXPECT_EQ(gameEngine(), &game->engine());
}

}  // namespace
}  // namespace atelier::testing
