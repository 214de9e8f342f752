// A game killed in the middle of dressing the doll leaves an outfit file and a preference store
// that the next start reads: the outfit is rewritten whole at every change, never in place.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "catalogue/my_player.h"
#include "dressing_fixture.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/prefs/pref_store.h"

namespace atelier {
namespace {

// The child dresses and undresses the doll as fast as it can, saving coins too, until killed.
[[noreturn]] void dressForever(const std::filesystem::path& data) {
    auto game = testing::startDressUp(data);
    testing::waitForRestore(*game);
    for (int round = 0;; ++round) {
        testing::wear(*game, 0, round % 2);
        testing::wear(*game, 2, 0);
        MyPlayer::AddMoney(1);
        game->prefs().save();
    }
}

bool wellFormedOutfit(const std::string& text) {
    const auto lines = split(text, "\n");
    if (lines.size() != 13 || !lines.back().empty()) return false;
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].find("###") == std::string::npos) return false;
    return true;
}

TEST(KilledSaveTest, TheNextStartReadsTheOutfitAndTheStore) {
    for (int killAfterMs : {40, 90, 170}) {
        SCOPED_TRACE(killAfterMs);
        testing::TempDir data;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) dressForever(data.path());

        // Let the child get past its start and into its saves before the kill lands.
        for (int waited = 0; waited < 5000 && !files::exists(data.path() / "DressedItem.txt"); waited += 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        auto text = files::readText(data.path() / "DressedItem.txt");
        ASSERT_TRUE(text.has_value());
        EXPECT_TRUE(wellFormedOutfit(*text)) << *text;
        PrefStore prefs;
        ASSERT_TRUE(prefs.open(data.path() / "prefs.sqlite"));
        EXPECT_GE(prefs.getInt("myMoney"), 1000);
        prefs.close();

        // A kill during an atomic write leaves its temporary file; the next start removes it.
        const std::string leftOver = str(".DressedItem.txt.tmp-", static_cast<long long>(child), "-0");
        ASSERT_TRUE(files::writeText(data.path() / leftOver, "half a save"));

        auto game = testing::startDressUp(data.path());
        ASSERT_TRUE(game->loaded());
        EXPECT_TRUE(testing::waitForRestore(*game));
        for (const auto& entry : std::filesystem::directory_iterator(data.path()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

}  // namespace
}  // namespace atelier
