// A data folder that cannot be written, or a full disk, on the game's own scene: the saved progress
// still shows, the player is told once in her language why it cannot be saved, nothing saved before
// is lost, and the changes are saved once the folder takes writes again.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <optional>

#include "bridge/system_messaging.h"
#include "catalogue/my_player.h"
#include "catalogue/parser.h"
#include "engine/io/files.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/text_label.h"
#include "support/game_fixture.h"
#include "support/log_capture.h"
#include "support/storage_faults.h"

namespace atelier::testing {
namespace {

namespace fs = std::filesystem;

std::string shownToast() {
    if (!SystemMessaging::Show || !SystemMessaging::Show->systemText) return {};
    std::string text = SystemMessaging::Show->systemText->text();
    std::replace(text.begin(), text.end(), '\n', ' ');  // fitted into its box over several lines
    return text;
}

long countOf(const std::vector<std::string>& lines, const std::string& text) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// A saved game: 1050 coins, the language, and an outfit with slot 5 emptied.
std::string playAndSave(const fs::path& data, const std::string& language) {
    auto game = startGame(data);
    EXPECT_TRUE(runUntilInteractive(*game));
    game->prefs().setString("choosenLanguage", language);
    MyPlayer::AddMoney(50);
    game->runFrames(2);
    return files::readText(data / "DressedItem.txt").value_or("");
}

struct Case {
    bool full;
    const char* language;
    const char* told;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << (c.full ? "full disk, " : "read-only folder, ") << c.language;
}

class SavingNoticeTest : public ::testing::TestWithParam<Case> {};

TEST_P(SavingNoticeTest, TheSavedGameShowsThePlayerIsToldOnceAndNothingIsLost) {
    const Case c = GetParam();
    TempDir data;
    const std::string savedOutfit = playAndSave(data.path(), c.language);
    ASSERT_FALSE(savedOutfit.empty());

    std::optional<ReadOnlyFolder> readOnly;
    std::optional<FullFolder> full;
    if (c.full) {
        full.emplace(data.path());
        if (!full->active()) GTEST_SKIP() << "no full disk here: " << full->whyNot();
    } else {
        readOnly.emplace(data.path());
        if (!readOnly->active()) GTEST_SKIP() << "no read-only folder here: " << readOnly->whyNot();
        std::cout << "read-only data folder through " << readOnly->how() << "\n";
    }
    LogCapture log;
    auto game = startGame(data.path());
    ASSERT_TRUE(runUntilInteractive(*game));
    EXPECT_EQ(MyPlayer::isFirstStart, 1) << "a returning player, not a new one";
    EXPECT_EQ(MyPlayer::myMoney, 1050);
    EXPECT_EQ(Parser::outfitText(), savedOutfit);

    game->runFrames(60 * 2);
    EXPECT_EQ(shownToast(), "") << "the intro covers every toast: the notice waits for it to go";
    leaveIntro(*game);
    MyPlayer::AddMoney(10);
    Parser::AddListItem("null", 0, 1);
    game->runFrames(60 * 12);  // the notice, and two rounds of retries
    EXPECT_EQ(shownToast(), c.told);
    EXPECT_EQ(countOf(log.warnings(), "telling the player that her progress cannot be saved"), 1);
    EXPECT_EQ(MyPlayer::myMoney, 1060);

    if (readOnly) {
        readOnly.reset();  // the folder takes writes again while the game runs
        game->runFrames(60 * 6);
        PrefStore onDisk;
        ASSERT_TRUE(onDisk.open(data.path() / "prefs.sqlite"));
        EXPECT_EQ(onDisk.getInt("myMoney"), 1060);
        EXPECT_EQ(files::readText(data.path() / "DressedItem.txt"), Parser::outfitText());
        return;
    }
    game.reset();
    full.reset();
    PrefStore onDisk;
    ASSERT_TRUE(onDisk.open(data.path() / "prefs.sqlite"));
    EXPECT_EQ(onDisk.getInt("myMoney"), 1050) << "what was saved before the disk filled up";
    EXPECT_EQ(files::readText(data.path() / "DressedItem.txt"), savedOutfit);
}

INSTANTIATE_TEST_SUITE_P(Storage, SavingNoticeTest,
                         ::testing::Values(Case{false, "_en", "Cannot save: storage is read-only"},
                                           Case{true, "_de", "Kein Speichern: Speicher voll"}),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.full ? "FullDisk" : "ReadOnlyFolder");
                         });

// A home folder that cannot be written: no data folder can be made, the game starts as a new player
// and says so in the same words.
TEST(SavingNotice, AnUnwritableHomeStartsANewGameAndTellsThePlayer) {
    TempDir home;
    ReadOnlyFolder locked(home.path());
    if (!locked.active()) GTEST_SKIP() << "no read-only folder here: " << locked.whyNot();
    LogCapture log;
    auto game = startGame(home / "atelier");
    ASSERT_TRUE(runUntilInteractive(*game));
    EXPECT_EQ(MyPlayer::myMoney, 1000);
    leaveIntro(*game);
    game->runFrames(60 * 2);
    EXPECT_EQ(shownToast(), "Cannot save: storage is read-only");
    EXPECT_EQ(countOf(log.warnings(), "telling the player that her progress cannot be saved"), 1);
    EXPECT_FALSE(fs::exists(home / "atelier"));
}

}  // namespace
}  // namespace atelier::testing
