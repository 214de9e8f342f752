// The privacy panel: its texts from the policy asset (in the game's scene with the shipped asset,
// and in a small scene with assets written for each case, the broken ones included), opening and
// closing it from the intro, its page and mail, and taps that pass a hidden panel.
#include "bridge/privacy_policy_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/anim/animator.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/canvas_group.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "support/game_fixture.h"
#include "support/log_capture.h"

namespace atelier {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Tests the privacy panel at two levels. This fixture runs the whole game with the shipped policy
// and reaches the panel through its static instance, checking texts, layout, taps and a duplicate
// panel. PrivacyAssetTest further down starts a small scene on a temporary asset folder, so each
// test can write its own policy file or leave it out. In both, frames must run before the panel's
// texts can be checked.
class PrivacyPanelInTheGame : public ::testing::Test {
protected:
    void SetUp() override {
        game = testing::startGame();
        ASSERT_TRUE(game->loaded());
        game->runFrames(10);
        panel = PrivacyPolicyLoader::instance;
        ASSERT_NE(panel, nullptr);
    }
    // Both parts have to agree: a panel at full alpha whose block is inactive does not count as
    // shown, nor does an active block behind a faded panel.
    bool shown() const { return panel->privacyPanel->alpha == 1 && panel->block->activeSelf(); }
    // The intro's animator keeps its progress in the integer "Start": 0 while the play button has
    // not taken a tap, 1 once it has.
    int introState() { return game->find("intro maska")->getComponent<Animator>()->getInteger("Start"); }

    std::unique_ptr<HeadlessGame> game;
    PrivacyPolicyLoader* panel = nullptr;
};

TEST_F(PrivacyPanelInTheGame, LoadsTheShippedPolicyAndStartsHidden) {
    EXPECT_FALSE(shown());
    EXPECT_EQ(panel->privacyPolicyTitleText->text(), "Privacy Policy");
    EXPECT_EQ(panel->privacyPolicyLink->text(), panel->linkPrivacyPolicy);
    EXPECT_TRUE(panel->linkPrivacyPolicy.starts_with("https://"));
    EXPECT_EQ(panel->privacyPolicyEmail->text(), "privacy@lunavel.example");
    EXPECT_TRUE(panel->textPrivacyPolicy.starts_with("<i>Atelier, a dress-up game"));
    EXPECT_TRUE(panel->contentHolder->activeSelf());
    // The body is wrapped into its box, whole.
    const std::string& body = panel->privacyPolicyText->text();
    EXPECT_NE(body.find("Deleting your data"), std::string::npos);
    // Measures the text as laid out against its collider box, so a body that was not wrapped would
    // fail on width and one too long for the box on height.
    const Vec3 drawn = panel->privacyPolicyText->bounds().size();
    const Vec3 box = panel->privacyPolicyText->object().getComponent<BoxCollider>()->bounds().size();
    EXPECT_LE(drawn.x, box.x);
    EXPECT_LE(drawn.y, box.y);
}

TEST_F(PrivacyPanelInTheGame, TheBodyIsRichTextWithBoldHeadingsAndNoTagsShowing) {
    TextLabel& body = *panel->privacyPolicyText;
    EXPECT_TRUE(body.richText());
    const TextLayout& layout = body.layout();
    std::u32string drawn;
    size_t slanted = 0;
    // Reads the text back from the placed glyphs, not from the label's string, because the string
    // still holds the tags while the glyphs show what is really drawn.
    for (const PlacedGlyph& glyph : layout.glyphs) {
        drawn += glyph.codepoint;
        if (glyph.slant > 0) ++slanted;
    }
    EXPECT_EQ(drawn.find(U'<'), std::u32string::npos) << "a tag is drawn as text";
    // A bold heading draws each letter twice.
    EXPECT_NE(drawn.find(U"PPhhoottooss::"), std::u32string::npos);
    EXPECT_GT(slanted, 0u) << "the account line is in italics";
}

TEST_F(PrivacyPanelInTheGame, TheIntroOpensItAndItsControlsOpenThePageTheMailAndClose) {
    ASSERT_TRUE(game->tap("Interfejs splash ekran_face"));
    EXPECT_TRUE(shown());
    EXPECT_EQ(game->audio().played().back().clip, "Click");

    // The mail is tapped before the link, and the list of opened addresses below expects that same
    // order.
    ASSERT_TRUE(game->tap("Privacy email"));
    ASSERT_TRUE(game->tap("Privacy link"));
    EXPECT_EQ(game->platform().openedUrls(),
              (std::vector<std::string>{"mailto:privacy@lunavel.example", panel->linkPrivacyPolicy}));

    // The open panel covers the play button.
    ASSERT_TRUE(game->tap("Interfejs splash ekran_1"));
    // The tap landed on something, but the intro has not moved on, so the panel took it.
    EXPECT_EQ(introState(), 0);

    ASSERT_TRUE(game->tap("Privacy close"));
    EXPECT_FALSE(shown());
    EXPECT_FALSE(panel->privacyPanel->blocksRaycasts);
    // Hidden, it lets the tap through to the intro.
    ASSERT_TRUE(game->tap("Interfejs splash ekran_1"));
    EXPECT_EQ(introState(), 1);
}

TEST_F(PrivacyPanelInTheGame, AHiddenPanelIgnoresTapsOnItsControls) {
    // The tap itself must succeed; the test is about its effect, which is that no address opens.
    ASSERT_TRUE(game->tap("Privacy link"));
    EXPECT_TRUE(game->platform().openedUrls().empty());
}

TEST_F(PrivacyPanelInTheGame, ASecondPanelRemovesItselfAndKeepsTheFirst) {
    // The copy gets one frame to notice that an instance exists and remove itself.
    SceneObject* copy = game->scene().instantiate(panel->object());
    game->runFrames(1);
    EXPECT_EQ(PrivacyPolicyLoader::instance, panel);
    // The copy is freed by now: look for it among the scene's objects, never through it.
    EXPECT_THAT(game->scene().roots(), Not(Contains(copy)));
    EXPECT_THAT(game->scene().componentsOfType<PrivacyPolicyLoader>(true), ElementsAre(panel));
}

// A panel in a small scene, reading the asset written for the case.
class PrivacyAssetTest : public ::testing::Test {
protected:
    // Writes the asset, if there is one, and starts the scene on the temporary folder. The file
    // has to be in place before the start, since the panel reads it then. With a null asset
    // nothing is written, and a file left by an earlier call would still be read. The returned
    // panel belongs to the running game and is gone once that game is reset.
    PrivacyPolicyLoader& load(const std::string* asset) {
        if (asset) std::ofstream(resourcesDir() / "privacy_policy.xml") << *asset;
        HeadlessOptions options =
            testing::gameOptions(testing::sourceDir() / "tests/bridge/fixtures/privacy_panel.scene.xml");
        options.assets = assets.path();
        game = testing::startGame(std::move(options));
        // Throws because GoogleTest's ASSERT macros need a function that returns void, and this
        // one returns a reference.
        if (!game->loaded()) throw std::runtime_error("the panel's scene did not load");
        // The asset is read on a worker thread: give it real time, a frame at a time.
        for (int frame = 0; frame < 30; ++frame) {
            game->runFrames(1);
            // Thirty frames of 2 ms give the worker at least 60 ms of real time, which headless
            // frames alone would not guarantee.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return *PrivacyPolicyLoader::instance;
    }
    std::filesystem::path resourcesDir() const {
        // Creating a folder that already exists is no error, so this can be called any number of
        // times.
        std::filesystem::create_directories(assets / "Resources");
        return assets / "Resources";
    }
    static std::string resources(const std::string& strings) {
        return "<resources>" + strings + "</resources>";
    }

    // Declared before the game, so it is destroyed after it and the folder outlasts the game that
    // reads from it.
    testing::TempDir assets{"atelier-privacy"};
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(PrivacyAssetTest, TheBodyGathersItsPartsInDocumentOrder) {
    const std::string asset = resources(
        "<string name=\"privacy_policy_body_text\">First part. </string>"
        "<string name=\"name_of_account\">Account\n</string>"
        "<string name=\"other\">skipped</string>"
        "<string name=\"privacy_policy_body_text\">Second <b>part</b>.</string>"
        "<string name=\"privacy_policy_link_text\"><a href=\"x\">https://old.example</a></string>"
        "<string name=\"privacy_policy_link_text\"><a href=\"x\">https://new.example</a></string>"
        "<string name=\"email\">me@</string><string name=\"email\">example.org</string>");
    PrivacyPolicyLoader& panel = load(&asset);
    EXPECT_EQ(panel.textPrivacyPolicy, "First part. Account\nSecond part.");
    EXPECT_EQ(panel.privacyPolicyText->text(), "First part. Account\nSecond part.");
    EXPECT_EQ(panel.privacyPolicyLink->text(), "https://new.example");
    EXPECT_EQ(panel.privacyPolicyEmail->text(), "me@example.org");
    panel.GoToEmail();
    EXPECT_EQ(game->platform().openedUrls().back(), "mailto:me@example.org");
}

TEST_F(PrivacyAssetTest, TheAccountNameBeforeTheBodyComesFirst) {
    const std::string asset = resources(
        "<string name=\"name_of_account\">Atelier\n\n</string>"
        "<string name=\"privacy_policy_body_text\">Nothing leaves your device.</string>");
    EXPECT_EQ(load(&asset).textPrivacyPolicy, "Atelier\n\nNothing leaves your device.");
}

TEST_F(PrivacyAssetTest, ABrokenAssetIsReportedAndThePanelKeepsItsSceneTexts) {
    struct Case {
        const char* label;
        std::optional<std::string> asset;
    };
    const Case cases[] = {
        {"missing", std::nullopt},
        {"not XML", "<resources><string name=\"email\">a@b</resources>"},
        {"a string without a name", resources("<string name=\"email\">a@b</string><string>no name</string>")},
        {"a link without <a>", resources("<string name=\"privacy_policy_link_text\">https://x</string>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The "missing" case depends on no file being there, and a file from an earlier case must
        // not stand in for the current one. Removing a file that does not exist is harmless.
        std::filesystem::remove(resourcesDir() / "privacy_policy.xml");
        // Capture starts before the load, because the warning is given while the asset is read.
        testing::LogCapture log;
        PrivacyPolicyLoader& panel = load(c.asset ? &*c.asset : nullptr);
        EXPECT_FALSE(log.warnings().empty());
        EXPECT_EQ(panel.privacyPolicyTitleText->text(), "Privacy Policy");
        EXPECT_EQ(panel.privacyPolicyLink->text(), "Link from the scene");
        EXPECT_EQ(panel.privacyPolicyText->text(), "Body from the scene");
        EXPECT_EQ(panel.privacyPolicyEmail->text(), "Address from the scene");
        EXPECT_EQ(panel.privacyPanel->alpha, 0);
        // Ends this game before the next case. Otherwise the assignment in load would start the
        // new game while the old one and its panel still existed.
        game.reset();
    }
}

}  // namespace
}  // namespace atelier
