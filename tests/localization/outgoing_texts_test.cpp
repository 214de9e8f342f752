// Texts that leave the game carry the reading order of the language file, in Arabic too: the
// receiver (a notification server, the gallery's toast, a share target) lays them out itself. Only
// what the game draws is shaped.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>

#include "bridge/system_messaging.h"
#include "engine/scene/text_label.h"
#include "engine/text/arabic_shaper.h"
#include "localization/language_manager.h"
#include "photo/photo_game.h"

namespace atelier {
namespace {

// One text of a shipped language file, as written.
std::string shippedText(const std::string& code, const std::string& element) {
    pugi::xml_document document;
    document.load_file((testing::sourceDir() / ("assets/Resources/XML/Language" + code + ".xml")).c_str());
    return document.document_element().child(element.c_str()).child_value();
}

std::string textArg(const RecordedCall& call, size_t i) {
    return i < call.args.size() ? std::get<std::string>(call.args[i]) : std::string();
}

class OutgoingTexts : public testing::PhotoGame {
protected:
    void startIn(const std::string& language) {
        game = testing::startGame(data.path());
        ASSERT_TRUE(game->loaded());
        game->prefs().setString("choosenLanguage", language);
        game->platform().setCameraFeeds(&cameras);
        ASSERT_TRUE(testing::runUntilInteractive(*game));
        testing::leaveIntro(*game);
        game->runFrames(1);
    }
};

TEST_F(OutgoingTexts, ArabicLeavesTheGameInReadingOrder) {
    startIn("_ar");
    ASSERT_EQ(LanguageManager::chosenLanguage, "_ar");
    // The game draws the shaped form...
    EXPECT_EQ(LanguageManager::dailyRewards, shapeArabic(shippedText("_ar", "dailyRewards")));

    // ...and the first start's three notifications are handed over as written.
    std::vector<std::string> notified;
    for (const RecordedCall& call : game->bridge().callsTo("SendNotification"))
        notified.push_back(textArg(call, 0));
    EXPECT_EQ(notified, (std::vector<std::string>{shippedText("_ar", "newItemRecived"),
                                                  shippedText("_ar", "dailyRewards"),
                                                  shippedText("_ar", "allItemsSake")}));

    enterPhotoMode();
    takePicture();
    game->bridge().clear();
    ASSERT_TRUE(game->tap("Share ikone_3"));
    ASSERT_TRUE(game->tap("Share ikone_1"));
    ASSERT_TRUE(game->tap("Share ikone_2"));
    ASSERT_EQ(game->bridge().callsTo("SaveToSD").size(), 1u);
    EXPECT_EQ(textArg(game->bridge().callsTo("SaveToSD")[0], 1), shippedText("_ar", "imageSaved"));
    ASSERT_EQ(game->bridge().callsTo("ShareToTwitter").size(), 1u);
    EXPECT_EQ(textArg(game->bridge().callsTo("ShareToTwitter")[0], 1), shippedText("_ar", "shareText") + " ");
    ASSERT_EQ(game->bridge().callsTo("ShareToInstagram").size(), 1u);
    EXPECT_EQ(textArg(game->bridge().callsTo("ShareToInstagram")[0], 1),
              shippedText("_ar", "shareTextInstagram"));
}

TEST_F(OutgoingTexts, TheGallerysToastIsDrawnShaped) {
    startIn("_ar");
    const std::string saved = shippedText("_ar", "imageSaved");
    // What the activity hands back to the game's toast, as the desktop's does after a save.
    game->engine().messages().post({"SystemMessaging", "RegularMessage", saved});
    game->runFrames(2);
    ASSERT_NE(SystemMessaging::Show, nullptr);
    EXPECT_EQ(SystemMessaging::Show->systemText->text(), shapeArabic(saved));
}

}  // namespace
}  // namespace atelier
