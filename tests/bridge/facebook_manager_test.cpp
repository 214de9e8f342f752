// The social stub in the game's scene: its object is there and survives scene loads, its
// operations change nothing, the hidden-or-shown callback logs, and the page routine opens its
// address a frame later.
#include "bridge/facebook_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bridge/parse_manager.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "support/game_fixture.h"

namespace atelier {
namespace {

// Runs the game's own scene and drives the social component through its object, by method name or
// directly. The fixture collects each log line from before the game starts until after it ends,
// and the tests search those lines, the opened addresses and the bridge calls for effects. Two
// frames pass before the component is looked up.
class FacebookManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        sink = log::addSink([this](log::Level, std::string_view line) { lines.emplace_back(line); });
        game = testing::startGame();
        ASSERT_TRUE(game->loaded());
        game->runFrames(2);
        SceneObject* holder = game->find("FacebookManager");
        ASSERT_NE(holder, nullptr);
        manager = holder->getComponent<FacebookManager>();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        game.reset();
        // The sink writes into this fixture's lines, so it has to go before the fixture does; the
        // game ends first, which keeps its closing messages covered.
        log::removeSink(sink);
    }
    bool logged(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    int sink = 0;
    std::vector<std::string> lines;
    std::unique_ptr<HeadlessGame> game;
    FacebookManager* manager = nullptr;
};

TEST_F(FacebookManagerTest, ItsObjectIsThereForTheScreensThatLookItUp) {
    EXPECT_TRUE(manager->object().survivesSceneLoad());
    EXPECT_NE(manager->object().getComponent<ParseManager>(), nullptr);
    // Calls made while the game started are already in the record, so the test compares counts and
    // does not expect an empty record.
    const size_t callsBefore = game->bridge().calls().size();
    for (const char* operation :
         {"FacebookLogin", "AutoLogin", "UserLogOut", "UploadPhotoOnFacebook", "CheckLikes"})
        EXPECT_TRUE(manager->callMethod(operation)) << operation;
    EXPECT_TRUE(manager->callMethod("SharePost", std::string("Look at her!")));
    EXPECT_TRUE(game->platform().openedUrls().empty());
    EXPECT_EQ(game->bridge().calls().size(), callsBefore);
}

TEST_F(FacebookManagerTest, TheHiddenOrShownCallbackLogsIt) {
    manager->OnHideUnity(false);
    manager->OnHideUnity(true);
    EXPECT_TRUE(logged("Is game showing? False"));
    EXPECT_TRUE(logged("Is game showing? True"));
}

TEST_F(FacebookManagerTest, ThePageRoutineOpensItsAddressAFrameLater) {
    // Set beforehand so that the false below proves the routine cleared it, which happens within
    // the call itself, before a frame has run.
    manager->leftApp = true;
    ASSERT_TRUE(manager->callMethod("otvaranjeStranice", std::string("https://example.com/page")));
    EXPECT_FALSE(manager->leftApp);
    EXPECT_TRUE(game->platform().openedUrls().empty());
    game->runFrames(2);
    EXPECT_EQ(game->platform().openedUrls(), (std::vector<std::string>{"https://example.com/page"}));
    EXPECT_TRUE(logged("nema facebook aplikaciju izgleda, otvara url"));
}

}  // namespace
}  // namespace atelier
