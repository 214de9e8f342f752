// The intro screen on the game's scene: play leaves it (the leave clip, then the intro hides half a
// second after the clip's end), the return brings the language button back, a press on play that
// is released elsewhere does nothing, the chooser silences the intro, Back asks for the exit unless
// it closes the chooser, and an end event at a resting state changes nothing.
#include "screen/intro.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "bridge/privacy_policy_loader.h"
#include "engine/anim/animator.h"
#include "engine/render/draw_list.h"
#include "engine/scene/canvas_group.h"
#include "engine/scene/scene_object.h"
#include "localization/language_manager.h"
#include "support/game_fixture.h"

namespace atelier {
namespace {

constexpr const char* kPlay = "Interfejs splash ekran_1";

class IntroTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = testing::startGame();
        ASSERT_TRUE(game->loaded());
        game->runFrames(3);
        mask = game->find("intro maska");
        ASSERT_NE(mask, nullptr);
        animator = mask->getComponent<Animator>();
    }
    int start() const { return animator->getInteger("Start"); }
    bool introShown() const { return game->find("Camera intro") != nullptr; }
    bool languageButtonShown() const {
        return game->scene().findIncludingInactive("ButtonLanguage")->activeInHierarchy();
    }
    void leave() {
        ASSERT_TRUE(game->tap(kPlay));
        ASSERT_TRUE(game->runUntil([this] { return !introShown(); }, 200));
    }

    bool drawn(const char* cameraObject) const {
        for (const CameraPass& pass : buildDrawList(game->scene()).passes)
            if (pass.camera->object().name() == cameraObject) return true;
        return false;
    }

    std::vector<std::string> adActions() const {
        std::vector<std::string> actions;
        for (const auto& call : game->bridge().callsTo("startAction"))
            if (!call.args.empty()) actions.push_back(std::get<std::string>(call.args[0]));
        return actions;
    }

    std::unique_ptr<HeadlessGame> game;
    SceneObject* mask = nullptr;
    Animator* animator = nullptr;
};

TEST_F(IntroTest, PlayLeavesAndHidesTheIntroHalfASecondAfterTheClip) {
    ASSERT_TRUE(game->tap(kPlay));
    EXPECT_EQ(start(), 1);
    EXPECT_EQ(game->audio().played().back().clip, "Buy");
    game->runFrames(2);
    EXPECT_EQ(animator->currentStateName(), "Leave");
    EXPECT_FALSE(languageButtonShown());

    // The clip lasts 0.9 s; the intro stays for 0.5 s after its end.
    game->runFrames(54 + 20);
    EXPECT_TRUE(introShown());
    EXPECT_EQ(start(), 1);
    ASSERT_TRUE(game->runUntil([this] { return !introShown(); }, 30));
    EXPECT_EQ(start(), 3);
    EXPECT_FALSE(game->scene().findIncludingInactive("Camera intro")->activeSelf());
}

// The intro's painting covers the whole screen: the dress-up screen behind it is not drawn until
// the painting starts to slide away, while the intro is still on.
TEST_F(IntroTest, TheDressUpScreenIsDrawnOnlyOnceThePaintingUncoversIt) {
    for (const char* camera : {"Main Camera2", "scroll_Camera", "Main Camera"})
        EXPECT_FALSE(drawn(camera)) << camera;
    EXPECT_TRUE(drawn("Camera intro"));

    ASSERT_TRUE(game->tap(kPlay));
    ASSERT_TRUE(game->runUntil([this] { return drawn("Main Camera2"); }, 60));
    EXPECT_TRUE(introShown());
    EXPECT_TRUE(drawn("Main Camera"));
    EXPECT_GT(game->find("Intro background")->localPosition().y, 0);
}

TEST_F(IntroTest, GoingBackReturnsTheIntroWithItsLanguageButton) {
    leave();
    game->scene().findIncludingInactive("Camera intro")->setActive(true);
    animator->setInteger("Start", 2);
    ASSERT_TRUE(game->runUntil([this] { return languageButtonShown(); }, 120));
    EXPECT_EQ(start(), 2);
    ASSERT_TRUE(game->runUntil([this] { return start() == 4; }, 60));
    EXPECT_TRUE(introShown());
    EXPECT_EQ(animator->currentStateName(), "Shown");
}

TEST_F(IntroTest, PressingPlayAndReleasingElsewhereDoesNothing) {
    const size_t soundsBefore = game->audio().played().size();
    ASSERT_TRUE(game->press(kPlay));
    ASSERT_TRUE(game->release("ButtonLanguage"));
    game->runFrames(2);
    EXPECT_EQ(start(), 0);
    EXPECT_FALSE(LanguageManager::languageActive);
    EXPECT_EQ(game->audio().played().size(), soundsBefore);
}

TEST_F(IntroTest, TheLanguageButtonOpensTheChooserWhichSilencesTheIntro) {
    ASSERT_TRUE(game->tap("ButtonLanguage"));
    EXPECT_TRUE(LanguageManager::languageActive);
    game->runFrames(30);
    ASSERT_TRUE(game->tap(kPlay));
    EXPECT_EQ(start(), 0);
}

TEST_F(IntroTest, BackOnTheIntroAsksForTheExitAction) {
    game->bridge().clear();
    game->key(Key::Escape);
    EXPECT_EQ(adActions(), std::vector<std::string>{"Exit"});
    EXPECT_TRUE(introShown());
}

TEST_F(IntroTest, OneBackWithTheChooserOpenClosesTheChooserOnly) {
    ASSERT_TRUE(game->tap("ButtonLanguage"));
    game->runFrames(30);
    game->bridge().clear();
    game->key(Key::Escape);
    EXPECT_FALSE(LanguageManager::languageActive);
    EXPECT_TRUE(adActions().empty());
    game->key(Key::Escape);
    EXPECT_EQ(adActions(), std::vector<std::string>{"Exit"});
}

TEST_F(IntroTest, ThePrivacyButtonOpensThePanel) {
    ASSERT_TRUE(game->tap("Interfejs splash ekran_face"));
    ASSERT_NE(PrivacyPolicyLoader::instance, nullptr);
    EXPECT_EQ(PrivacyPolicyLoader::instance->privacyPanel->alpha, 1);
    EXPECT_TRUE(game->find("Privacy block"));
    EXPECT_EQ(start(), 0);
}

TEST_F(IntroTest, AnEndEventAtARestingStateReappliesIt) {
    animator->setInteger("Start", 4);
    game->runFrames(2);
    for (const auto& component : mask->components())
        if (component->hasMethod("EndAnimation")) component->callMethod("EndAnimation");
    game->runFrames(40);
    EXPECT_EQ(start(), 4);
    EXPECT_TRUE(introShown());
    EXPECT_TRUE(languageButtonShown());
}

}  // namespace
}  // namespace atelier
