// The saved outfit across starts on the game's own scene and catalogue, when the files around it
// are damaged: the outfit file is the player's and survives a damaged preference store, and a
// damaged outfit file is repaired with a short log.
#include <gtest/gtest.h>

#include <fstream>

#include "catalogue/parser.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "support/game_fixture.h"
#include "support/log_capture.h"

namespace atelier::testing {
namespace {

// Every slot that the saved file can fill, with items visible from the first start.
const std::string kPlayersOutfit =
    "item_2###5\nitem_1###0\nitem_2###1\nnull###0\nitem_0###4\nitem_1###3\n"
    "item_3###4\nnull###0\nnull###0\nitem_1###6\nitem_1###7\nitem_3###7\n";

std::vector<struct_ItemDressed> entriesOf(const std::string& text) {
    std::vector<struct_ItemDressed> entries;
    for (const std::string& line : split(text, "\n")) {
        if (line.empty()) continue;
        const size_t at = line.find("###");
        entries.push_back({line.substr(0, at), *parseInt(line.substr(at + 3))});
    }
    return entries;
}

// Every line the log gets, of any level, while it lives.
class AllLogLines {
public:
    AllLogLines() {
        id_ = log::addSink([this](log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    ~AllLogLines() { log::removeSink(id_); }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

TEST(SavedOutfitInGame, ADamagedPreferenceStoreKeepsTheIntactOutfitFile) {
    TempDir data;
    {
        auto game = startGame(data.path());
        ASSERT_TRUE(runUntilInteractive(*game));
    }
    const auto outfit = data.path() / "DressedItem.txt";
    ASSERT_TRUE(files::writeText(outfit, kPlayersOutfit));
    // A store that is no database any more: it is moved aside and the game starts with a fresh one.
    ASSERT_TRUE(files::writeText(data.path() / "prefs.sqlite", std::string(4096, 'x')));

    auto game = startGame(data.path());
    ASSERT_TRUE(runUntilInteractive(*game));
    EXPECT_EQ(Parser::listItemDressed, entriesOf(kPlayersOutfit));
    EXPECT_EQ(files::readText(outfit).value_or(""), kPlayersOutfit);
    EXPECT_EQ(game->prefs().getInt("saveTxtDressed000"), 1);
}

TEST(SavedOutfitInGame, WithNoReadableOutfitFileTheFirstStartWritesTheDefault) {
    TempDir data;
    auto game = startGame(data.path());
    ASSERT_TRUE(runUntilInteractive(*game));
    const auto lines = split(files::readText(data.path() / "DressedItem.txt").value_or(""), "\n");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "null###0");
    EXPECT_EQ(game->prefs().getInt("saveTxtDressed000"), 1);
}

TEST(SavedOutfitInGame, AHugeDamagedOutfitFileLogsAFewRepairsAndOneSummary) {
    TempDir data;
    {
        auto game = startGame(data.path());
        ASSERT_TRUE(runUntilInteractive(*game));
    }
    {
        std::ofstream file(data.path() / "DressedItem.txt", std::ios::binary);
        file << kPlayersOutfit;
        for (int i = 0; i < 200000; ++i)
            file << "\x1b[31mjunk\x07 " << i << "###x\n";
    }
    AllLogLines all;
    LogCapture capture;
    auto game = startGame(data.path());
    ASSERT_TRUE(runUntilInteractive(*game));

    EXPECT_EQ(Parser::listItemDressed, entriesOf(kPlayersOutfit));
    int outfitWarnings = 0;
    int summaries = 0;
    for (const std::string& line : capture.warnings()) {
        if (line.find("outfit:") == std::string::npos) continue;
        ++outfitWarnings;
        if (line.find("more lines ignored") != std::string::npos) ++summaries;
    }
    EXPECT_EQ(summaries, 1);
    EXPECT_LE(outfitWarnings, 8);
    for (const std::string& line : all.lines)
        for (char c : line)
            ASSERT_FALSE((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f)
                << "a raw control byte " << int(c) << " reached the log";
}

}  // namespace
}  // namespace atelier::testing
