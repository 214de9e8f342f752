// A garment whose model file is missing or does not read, tapped on the game's own scene: the doll
// keeps what she wore in its slot, the saved outfit does not name the garment, the log names the
// file and the reason, the player is told, and after a restart she wears what she wore.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "bridge/system_messaging.h"
#include "catalogue/parser.h"
#include "engine/io/files.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "support/game_fixture.h"
#include "support/log_capture.h"

namespace atelier::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kTopSlot = 1;
// The peasant blouse: the third top, free from the first start; the default outfit has another top.
constexpr const char* kBlouseTile = "item0_2";
const std::string kBlouseModel = "1_GEO_Odeca_Majica07";

// The game's assets, with the blouse's model file holding `bytes` (none: the file is not there).
void assetsWithBlouseModel(const fs::path& root, const std::optional<std::string>& bytes) {
    const fs::path real = sourceDir() / "assets";
    fs::create_directories(root / "Resources/FBX");
    fs::create_directory_symlink(real / "StreamingAssets", root / "StreamingAssets");
    for (const fs::directory_entry& entry : fs::directory_iterator(real / "Resources"))
        if (entry.path().filename() != "FBX")
            fs::create_symlink(entry.path(), root / "Resources" / entry.path().filename());
    for (const fs::directory_entry& entry : fs::directory_iterator(real / "Resources/FBX"))
        if (entry.path().stem() != kBlouseModel)
            fs::create_symlink(entry.path(), root / "Resources/FBX" / entry.path().filename());
    if (bytes) {
        ASSERT_TRUE(files::writeText(root / "Resources/FBX" / (kBlouseModel + ".glb"), *bytes));
    }
}

bool anyLineHas(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

std::string toastText() {
    return SystemMessaging::Show && SystemMessaging::Show->systemText
               ? SystemMessaging::Show->systemText->text()
               : std::string("<no toast>");
}

TEST(BrokenModel, AGarmentWhoseModelDoesNotLoadLeavesTheDollAndHerSavedOutfitAsTheyWere) {
    struct Case {
        const char* what;
        std::optional<std::string> bytes;
        std::string logged;  // what the log line that gives the reason names
    };
    for (const Case& c : {Case{"missing", std::nullopt, "FBX/" + kBlouseModel},
                          Case{"broken", "glTF but not really", kBlouseModel + ".glb"}}) {
        SCOPED_TRACE(c.what);
        TempDir folder("atelier-model");
        assetsWithBlouseModel(folder.path() / "assets", c.bytes);
        HeadlessOptions options = gameOptions();
        options.dataDir = folder.path() / "data";
        options.assets = folder.path() / "assets";
        auto game = startGame(options);
        ASSERT_TRUE(game->loaded());
        ASSERT_TRUE(runUntilInteractive(*game));
        ASSERT_TRUE(game->tap("Interfejs splash ekran_1"));
        game->runFrames(90);
        MainClass& main = controller(*game);
        SceneObject* top = main.listSceneObject.at(kTopSlot);
        const std::string topModel = top->name();
        const struct_ItemDressed savedTop = Parser::listItemDressed.at(kTopSlot);
        const std::optional<std::string> savedFile = files::readText(folder.path() / "data/DressedItem.txt");
        ASSERT_TRUE(savedFile);

        ASSERT_TRUE(game->tap("Category_0"));
        ASSERT_TRUE(game->runUntil([&] { return main.isItemListOpen && main.isFreeToTapCategory; }, 600));
        LogCapture log;
        ASSERT_TRUE(game->tap(kBlouseTile));
        game->runFrames(30);

        EXPECT_EQ(main.listSceneObject.at(kTopSlot), top) << "the slot keeps its object";
        EXPECT_TRUE(top->activeSelf());
        EXPECT_EQ(Parser::listItemDressed.at(kTopSlot).itemName, savedTop.itemName);
        EXPECT_EQ(files::readText(folder.path() / "data/DressedItem.txt"), savedFile);
        EXPECT_TRUE(anyLineHas(log.warnings(), c.logged)) << "no log line names " << c.logged;
        EXPECT_EQ(toastText(), "The item could not be put on");

        game.reset();
        LogCapture restart;
        game = startGame(options);
        ASSERT_TRUE(runUntilInteractive(*game));
        EXPECT_EQ(controller(*game).listSceneObject.at(kTopSlot)->name(), topModel);
        EXPECT_FALSE(anyLineHas(restart.warnings(), kBlouseModel)) << "the restore does not try it again";
    }
}

}  // namespace
}  // namespace atelier::testing
