// The language chooser on the game's own scene: the first launch, picking a language by tapping
// its button (stored, labels refilled with the language's texts and font), a restart that reads
// the choice back, the shaping of Arabic, the fonts of CJK languages, drags that select nothing,
// the slider's ends and the language files' failures.
#include "localization/language_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/assets/asset_library.h"
#include "engine/assets/text_asset.h"
#include "engine/core/text.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/font_asset.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "engine/text/arabic_shaper.h"
#include "engine/text/font_locator.h"
#include "engine/text/font_set.h"
#include "support/game_fixture.h"
#include "support/log_capture.h"

namespace atelier {
namespace {

// The texts of a shipped language file, in file order, as written.
std::vector<std::string> shippedTexts(const std::string& code) {
    // The texts come back by position, and the tests below lean on those positions: 0 is the free
    // coins text, 1 play, 4 collect, 6 the new items text, 9 share, 14 the share text and 16 buy.
    // Reordering the elements of a language file therefore breaks the expectations here.
    pugi::xml_document document;
    document.load_file((testing::sourceDir() / ("assets/Resources/XML/Language" + code + ".xml")).c_str());
    std::vector<std::string> texts;
    for (pugi::xml_node element : document.document_element().children())
        texts.push_back(element.child_value());
    return texts;
}

// Runs the whole game headless on a temporary data directory that lives as long as one test.
// Stopping and starting the game inside a test keeps that directory, so stored preferences survive
// as they would across launches, while the next test begins with an empty one.
class LanguageManagerTest : public ::testing::Test {
protected:
    void TearDown() override { stop(); }

    // Starts the game and runs its first three frames. Call stop() before a second start(): the
    // assignment builds the new game before it destroys the old one, so two games would share the
    // data directory for a moment.
    HeadlessGame& start(const std::string& storedLanguage = {}) {
        game = testing::startGame(data.path());
        if (!game->loaded()) throw std::runtime_error("the game's scene did not load");
        // The preference has to be written before the first frames run, because the language is
        // taken from it during them. An empty argument leaves the preferences untouched, which
        // lets the restart test see what the game itself stored.
        if (!storedLanguage.empty()) game->prefs().setString("choosenLanguage", storedLanguage);
        game->runFrames(3);
        return *game;
    }
    void stop() { game.reset(); }
    // Inactive objects are searched too, so the labels of panels that are closed at the moment can
    // be checked without opening them.
    TextLabel& label(const std::string& name) {
        SceneObject* object = game->scene().findIncludingInactive(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->getComponent<TextLabel>();
    }
    TextLabel& firstChildLabel(const std::string& name) {
        return *game->scene().findIncludingInactive(name)->child(0)->getComponent<TextLabel>();
    }
    LanguageManager& languages() { return *game->find("LanguageManager")->getComponent<LanguageManager>(); }
    // A failed ASSERT in here ends just this helper, not the test that called it, so the test goes
    // on with a chooser that may not be open.
    void openChooser() {
        ASSERT_TRUE(game->tap("ButtonLanguage"));
        game->runFrames(30);  // the slider has dropped in
        ASSERT_TRUE(LanguageManager::languageActive);
    }

    // Declared before the game so that it is destroyed after it: the directory must outlast the
    // game that stores its preferences there.
    testing::TempDir data{"atelier-languages"};
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(LanguageManagerTest, TheFirstLaunchIsEnglishInTheRegularFontAndStoresNothing) {
    start();
    EXPECT_EQ(LanguageManager::chosenLanguage, "_en");
    // English is a default and not a choice, so the key must stay absent. The drag tests depend on
    // this when they read a missing key as nothing having been picked.
    EXPECT_FALSE(game->prefs().hasKey("choosenLanguage"));
    EXPECT_EQ(label("Play").text(), "Play");
    EXPECT_EQ(label("Play").font()->name, "Regular");
    EXPECT_EQ(label("ImeJezikaZastava").text(), "English");
    EXPECT_EQ(LanguageManager::shareText, shippedTexts("_en")[14]);
}

TEST_F(LanguageManagerTest, TappingALanguageStoresItAndRefillsTheLabels) {
    start();
    openChooser();
    ASSERT_TRUE(game->tap("_de"));
    game->runFrames(2);

    // The expected texts are read from the shipped file, so a corrected translation does not break
    // the test as long as the order of the elements stays.
    const std::vector<std::string> german = shippedTexts("_de");
    EXPECT_EQ(game->prefs().getString("choosenLanguage"), "_de");
    EXPECT_FALSE(LanguageManager::languageActive);
    EXPECT_EQ(LanguageManager::chosenLanguage, "_de");
    EXPECT_EQ(LanguageManager::buy, german[16]);
    EXPECT_EQ(label("Play").text(), german[1]);
    // The text at position 0 serves two labels, this one and the label under InAppGet_Button1, so
    // both have to be refilled from the same entry.
    EXPECT_EQ(label("Free coins tekst").text(), german[0]);
    EXPECT_EQ(firstChildLabel("InAppGet_Button1").text(), german[0]);
    EXPECT_EQ(label("Collect").text(), german[4]);
    EXPECT_EQ(firstChildLabel("ShareButton").text(), german[9]);
    EXPECT_EQ(label("ImeJezikaZastava").text(), "Deutsch");
    // The comparison is between the two sprite references: the language button has to show the
    // sprite of the picked button itself.
    EXPECT_EQ(game->find("ButtonLanguage")->getComponent<SpriteRenderer>()->sprite,
              game->find("_de")->getComponent<SpriteRenderer>()->sprite);
    // Looks at the last sound played, so a sound added after the click in the same flow would fail
    // here.
    EXPECT_EQ(game->audio().played().back().clip, "Click");
}

TEST_F(LanguageManagerTest, ARestartReadsTheChoiceBack) {
    start();
    openChooser();
    ASSERT_TRUE(game->tap("_fr"));
    // The test runs no further frames after the tap, so the choice has to be in the data directory
    // by the time stop() returns.
    stop();

    // Started without a code on purpose: passing one would write the preference from the test and
    // prove nothing about the stored choice.
    start();
    EXPECT_EQ(LanguageManager::chosenLanguage, "_fr");
    EXPECT_EQ(label("Play").text(), shippedTexts("_fr")[1]);
    EXPECT_EQ(label("ImeJezikaZastava").text(), "Français");
}

TEST_F(LanguageManagerTest, ArabicTextsAndTheArabicNameAreShapedForDisplay) {
    start("_ar");
    const std::vector<std::string> arabic = shippedTexts("_ar");
    EXPECT_EQ(LanguageManager::play, shapeArabic(arabic[1]));
    // Guards the comparison above, which would also pass if shaping returned its input unchanged.
    EXPECT_NE(LanguageManager::play, arabic[1]);
    EXPECT_EQ(LanguageManager::greatNewItems, shapeArabic(arabic[6]));
    EXPECT_EQ(label("Play").font()->name, "Fallback");
    // What leaves the game takes the texts in reading order, as the file has them.
    for (size_t i = 0; i < arabic.size() && i < 20; ++i)
        EXPECT_EQ(LanguageManager::logicalText(*LanguageManager::texts()[i]), arabic[i]) << i;
    // A text that was never shaped has to come back as it is, so callers can pass a text through
    // without checking its language first.
    EXPECT_EQ(LanguageManager::logicalText("Photo"), "Photo");
    // Shaped once: the chooser's name and the intro's copy of it are the same display form.
    EXPECT_EQ(label("ImeJezikaZastava").text(), shapeArabic("العربية"));
    EXPECT_EQ(label("langName_ar").text(), shapeArabic("العربية"));
}

TEST_F(LanguageManagerTest, EachLanguageGetsItsFont) {
    struct Case {
        const char* code;
        const char* font;
    };
    for (Case c :
         {Case{"_en", "Regular"}, Case{"_de", "Regular"}, Case{"_kor", "Korean"}, Case{"_zh", "Fallback"},
          Case{"_jp", "Fallback"}, Case{"_pol", "Fallback"}, Case{"_rus", "Fallback"}}) {
        SCOPED_TRACE(c.code);
        start(c.code);
        const std::vector<std::string> texts = shippedTexts(c.code);
        // These labels are reached in different ways, two by their own name and one as the child
        // of a button, so a refill that misses one of the routes shows up.
        for (TextLabel* owned : {&label("Play"), &label("Collect"), &firstChildLabel("ShareButton")}) {
            EXPECT_EQ(owned->font()->name, c.font);
            // Font and material are checked apart, because a label that took the new font but kept
            // the material of the old one would pass the first check alone.
            EXPECT_EQ(owned->sharedMaterial(), owned->font()->material);
        }
        EXPECT_EQ(label("Play").text(), texts[1]);
        // A font can be assigned and still produce nothing, so the layout must hold glyphs for the
        // translated text.
        EXPECT_FALSE(label("Play").layout().glyphs.empty());
        stop();
    }
}

// The CJK face a font draws with: the file and the face in it.
std::pair<std::string, int> cjkFaceOf(const FontAsset& font) {
    // Faces are tried in the order of the set and the first whose family name contains "cjk" in
    // any letter case wins. A set with several such faces is therefore judged by the one it
    // prefers.
    for (int i = 0; i < font.faces->faceCount(); ++i) {
        const FontFaceSpec& face = font.faces->face(i);
        if (toLower(face.family).find("cjk") != std::string::npos)
            return {face.file.string(), face.faceIndex};
    }
    // An empty path with index -1 stands for no CJK face, so the comparison with a located face
    // fails instead of passing by accident.
    return {"", -1};
}

TEST_F(LanguageManagerTest, ChineseJapaneseAndKoreanAreDrawnInTheirOwnRegionalFaces) {
    struct Case {
        const char* code;
        const char* language;
    };
    for (Case c : {Case{"_jp", "ja"}, Case{"_zh", "zh-cn"}, Case{"_kor", "ko"}}) {
        SCOPED_TRACE(c.code);
        start(c.code);
        // The expected face is looked up on the machine that runs the test, so no path is fixed
        // here. The test needs Noto Sans CJK to be installed and stops at the next line if it
        // cannot be located.
        const std::optional<FontFaceSpec> wanted = locateFont({"Noto Sans CJK", c.language, {}, 0});
        ASSERT_TRUE(wanted);
        // The index belongs to the comparison because one font collection file can hold several
        // regional faces, and the path alone would not tell Japanese from Korean.
        const std::pair<std::string, int> face{wanted->file.string(), wanted->faceIndex};
        EXPECT_EQ(cjkFaceOf(*label("Play").font()), face);
        EXPECT_EQ(cjkFaceOf(*firstChildLabel("ShareButton").font()), face);
        EXPECT_EQ(cjkFaceOf(*label("textGore").font()), face) << "the gift card";
        stop();
    }
    // With the game in English, the Japanese entry of the chooser must still use the Japanese
    // face, so the font of a language's name depends on that name and not on the chosen language.
    start();
    EXPECT_EQ(cjkFaceOf(*label("langName_jp").font()).second,
              locateFont({"Noto Sans CJK", "ja", {}, 0})->faceIndex);
}

TEST_F(LanguageManagerTest, TheOwnedLabelsFitTheirBoxesInEveryLanguage) {
    for (const char* code : {"_en", "_de", "_fr", "_ar", "_kor", "_zh", "_jp", "_gre", "_rus"}) {
        SCOPED_TRACE(code);
        start(code);
        for (TextLabel* owned :
             {&label("Play"), &label("Free coins tekst"), &firstChildLabel("InAppGet_Button1"),
              &label("Collect"), &firstChildLabel("ShareButton")}) {
            // Text and box are both measured through bounds(), so the scale of the parents affects
            // them alike and the sizes can be compared directly. The box is the collider on the
            // label's own object, not the one of the button around it.
            const Vec3 drawn = owned->bounds().size();
            const Vec3 box = owned->object().getComponent<BoxCollider>()->bounds().size();
            // The small allowance absorbs float rounding in the bounds and is no permitted
            // overhang.
            EXPECT_LE(drawn.x, box.x + 1e-4f) << owned->text();
            EXPECT_LE(drawn.y, box.y + 1e-4f) << owned->text();
        }
        stop();
    }
}

TEST_F(LanguageManagerTest, APressThatMovesMoreThanFortyPixelsIsADrag) {
    struct Case {
        float moved;
        bool selects;
    };
    // The two cases sit on either side of the limit: a move of 40 pixels still counts as a tap and
    // picks Italian, while 41 makes it a drag and leaves English.
    for (Case c : {Case{40, true}, Case{41, false}}) {
        SCOPED_TRACE(c.moved);
        start();
        openChooser();
        // Asked for after the chooser has opened, since the slider's drop moves the buttons and an
        // earlier point would miss.
        const Vec2 at = *game->screenPointOf("_it");
        game->pointer(at);
        game->down();
        // The press gets a frame of its own, so the chooser registers the button before the
        // pointer moves away from it.
        game->runFrames(1);
        game->pointer(at + Vec2(0, c.moved));
        game->runFrames(1);
        game->up();
        game->runFrames(1);
        EXPECT_EQ(game->prefs().hasKey("choosenLanguage"), c.selects);
        EXPECT_EQ(LanguageManager::chosenLanguage, c.selects ? "_it" : "_en");
        // Holds for both cases: whatever the press does to the size of the button, a pick and a
        // drag must each leave it at 0.67.
        EXPECT_EQ(game->find("_it")->localScale(), Vec3(0.67f, 0.67f, 1));
        // Both rounds share one data directory. Without this the Italian picked in the first round
        // would be read back in the second and look like a selection made by the drag.
        game->prefs().deleteKey("choosenLanguage");
        stop();
    }
}

TEST_F(LanguageManagerTest, PointsOutsideTheChoosersColumnPickNothing) {
    start();
    openChooser();
    // The chooser has its own camera, whose pixel rectangle is the column on the screen: x and y
    // are its corner, z its width and w its height.
    const Vec4 column = languages().object().getComponent<Camera>()->pixelRect();
    // Beside the column at the height of a button whose box reaches past the column's edge, and
    // above the column over a button scrolled up out of sight.
    const float left = column.x - 4;
    const float above = column.y + column.w + 8;
    const Vec2 german = *game->screenPointOf("_de");
    SceneObject& slider = *languages().languageHolder;
    struct Case {
        Vec2 at;
        float sliderUp;
    };
    for (Case c : {Case{{left, german.y}, 0}, Case{{column.x + column.z * 0.3f, above}, 1.0f}}) {
        // The first case moves the slider by 0 and the second by 1, so the order matters: the
        // shift is never undone and would carry over into a case added after them.
        slider.translate({0, c.sliderUp, 0}, Space::Self);
        game->pointer(c.at);
        game->down();
        game->runFrames(1);
        // Checked while the finger is still down, because a button taken at the press would
        // already be wrong even if the release then dropped it.
        EXPECT_EQ(languages().clickedOn, nullptr);
        game->up();
        game->runFrames(1);
        EXPECT_EQ(LanguageManager::chosenLanguage, "_en");
        EXPECT_FALSE(game->prefs().hasKey("choosenLanguage"));
    }
}

TEST_F(LanguageManagerTest, TheSliderFollowsTheFingerAndGlides) {
    start();
    openChooser();
    SceneObject& slider = *languages().languageHolder;
    // Measured before the press. The expected distance below counts just the 100 pixels from 60 to
    // 160, so the first 60, which turn the press into a drag, must not move the slider.
    const float before = slider.position().y;
    const Vec2 at = *game->screenPointOf("_es");
    game->pointer(at);
    game->down();
    game->runFrames(1);
    game->pointer(at + Vec2(0, 60));
    game->runFrames(1);  // now a drag
    game->pointer(at + Vec2(0, 160));
    // Half the finger's 100 pixels, in the chooser's world units.
    const float follows = 100 / (2 * languages().aspectRatio);
    EXPECT_NEAR(slider.position().y - before, follows, 1e-3f);
    game->up();
    game->runFrames(20);
    // Twenty frames after the release the slider must have covered more than five times the
    // dragged distance, so it has to keep moving without the finger.
    EXPECT_GT(slider.position().y - before, follows * 5);
    EXPECT_FALSE(game->prefs().hasKey("choosenLanguage"));
}

TEST_F(LanguageManagerTest, DraggingPastAnEndPushesTheSliderBack) {
    start();
    openChooser();
    LanguageManager& chooser = languages();
    SceneObject& slider = *chooser.languageHolder;
    struct Case {
        float height;
        float force;
    };
    // Up past 23, and down past -2.
    for (Case c : {Case{22.9f, -0.5f}, Case{-1.9f, 0.5f}}) {
        SCOPED_TRACE(c.height);
        // Places the slider just inside an end with a force that carries it over in a single
        // frame. A negative force moves it up, so 22.9 with -0.5 would reach 23.4, beyond 23.
        slider.setPosition({slider.position().x, c.height, slider.position().z});
        chooser.forceY = c.force;
        chooser.moving = true;
        game->runFrames(1);
        // The force is replaced by 0.1 against the direction of travel, applied once and then
        // damped by 0.92. From 22.9 the slider ends at 22.8 with a force of 0.092; from -1.9 it
        // ends at -1.8 with -0.092.
        const float back = c.force < 0 ? 0.1f : -0.1f;
        EXPECT_FALSE(chooser.moving);
        EXPECT_NEAR(slider.position().y, c.height - back, 1e-4f);
        EXPECT_NEAR(chooser.forceY, back * 0.92f, 1e-5f);
    }
}

TEST_F(LanguageManagerTest, TheLanguageButtonAndTheBackKeyCloseTheChooser) {
    start();
    openChooser();
    // The same call that opens the chooser closes it when it is already open, so this stands for a
    // second press of the language button.
    languages().openLanguages();
    EXPECT_FALSE(LanguageManager::languageActive);
    // Opened a second time to give the back key something to close, which also shows that closing
    // left the chooser usable.
    openChooser();
    game->key(Key::Escape);
    game->runFrames(1);
    EXPECT_FALSE(LanguageManager::languageActive);
    EXPECT_FALSE(game->prefs().hasKey("choosenLanguage"));
}

TEST_F(LanguageManagerTest, WhileTheChooserIsOpenTheIntroIgnoresTaps) {
    start();
    openChooser();
    // The tap itself has to succeed, otherwise the missing block below would prove nothing about
    // the intro ignoring it.
    ASSERT_TRUE(game->tap("Interfejs splash ekran_face"));
    game->runFrames(1);
    EXPECT_FALSE(game->find("Privacy block"));
}

TEST_F(LanguageManagerTest, AShortLanguageFileIsReportedAndKeepsTheRestOfTheTexts) {
    start();
    auto file = std::make_shared<TextAsset>();
    // Two elements where the game expects more, and markup inside the second: its text is gathered
    // across the nested element, which gives "Zwei drei".
    file->text = "<language><a>Eins</a><b>Zwei <i>drei</i></b></language>";
    game->assets().add("XML/Language_xx", file);
    testing::LogCapture log;
    // No button has this code, so the language is set and the texts are refreshed by hand. The
    // code is the ending of the asset name registered above.
    LanguageManager::chosenLanguage = "_xx";
    LanguageManager::RefreshTexts();
    EXPECT_EQ(LanguageManager::freeCoins, "Eins");
    EXPECT_EQ(LanguageManager::play, "Zwei drei");
    // The file ends before this text, so it keeps the English value that the start had loaded.
    EXPECT_EQ(LanguageManager::collect, "Collect");
    // Must be an ASSERT, since back() on an empty list in the next line is undefined.
    ASSERT_FALSE(log.warnings().empty());
    EXPECT_EQ(log.warnings().back(), "Error XML parssing....");
}

TEST_F(LanguageManagerTest, AStoredCodeWithoutAButtonFallsBackToEnglish) {
    // Created before the game, because the warning is given while the stored language is being
    // read at the start.
    testing::LogCapture log;
    start("_xx");
    EXPECT_EQ(LanguageManager::chosenLanguage, "_en");
    EXPECT_EQ(label("Play").text(), "Play");
    EXPECT_FALSE(log.warnings().empty());
}

}  // namespace
}  // namespace atelier
