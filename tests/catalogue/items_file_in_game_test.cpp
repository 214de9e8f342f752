// An items file that fails to load, on the game's own scene: the player is told on screen in her
// language (English where it has no words for it), the log names the file and the reason, and
// the game goes on.
#include <gtest/gtest.h>

#include <filesystem>

#include "bridge/system_messaging.h"
#include "catalogue/parser.h"
#include "engine/io/files.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/text_label.h"
#include "localization/language_manager.h"
#include "support/game_fixture.h"
#include "support/log_capture.h"

namespace atelier::testing {
namespace {

namespace fs = std::filesystem;

// The game's assets with a broken items file in their place.
void assetsWithABrokenItemsFile(const fs::path& root) {
    const fs::path real = sourceDir() / "assets";
    fs::create_directories(root / "StreamingAssets/XML");
    fs::create_directory_symlink(real / "Resources", root / "Resources");
    for (const char* file : {"Models.xml", "DressedItem.txt"})
        fs::create_symlink(real / "StreamingAssets/XML" / file, root / "StreamingAssets/XML" / file);
    files::writeText(root / "StreamingAssets/XML/FinishSingleApp1.xml",
                     "<catalogue><category name=\"Tops\">");
}

std::string toastText(HeadlessGame& game) {
    game.runFrames(30);
    return SystemMessaging::Show && SystemMessaging::Show->systemText
               ? SystemMessaging::Show->systemText->text()
               : std::string("<no toast>");
}

TEST(ItemsFileInGame, ABrokenItemsFileIsToldOnScreenInThePlayersLanguageAndLogged) {
    struct Case {
        const char* language;
        const char* toast;
    };
    for (Case c :
         {Case{"_en", "Items could not be loaded"}, Case{"_de", "Artikel konnten nicht geladen werden"}}) {
        SCOPED_TRACE(c.language);
        TempDir folder("atelier-items");
        assetsWithABrokenItemsFile(folder.path() / "assets");
        {
            PrefStore prefs;
            ASSERT_TRUE(prefs.open(folder.path() / "data/prefs.sqlite"));
            prefs.setString("choosenLanguage", c.language);
            prefs.save();
        }
        LogCapture log;
        HeadlessOptions options = gameOptions();
        options.dataDir = folder.path() / "data";
        options.assets = folder.path() / "assets";
        HeadlessGame game(std::move(options));
        ASSERT_TRUE(game.loaded());
        EXPECT_EQ(toastText(game), c.toast);
        bool named = false;
        for (const std::string& line : log.warnings())
            named = named || line.find("FinishSingleApp1.xml:") != std::string::npos;
        EXPECT_TRUE(named) << "no log line names the file and the place";
        game.runFrames(60);  // the game goes on
        EXPECT_TRUE(Parser::listCategories.empty() || Parser::listCategories.front().listItems.empty());
    }
}

}  // namespace
}  // namespace atelier::testing
