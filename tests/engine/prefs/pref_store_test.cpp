/*
 * Tests a key-value store that keeps its values in memory and writes them to an SQLite file on
 * save or when it closes. To prove that something reached the disk, a test writes through one
 * store, lets go of it and reads through another on the same file. Further tests damage the file,
 * hold its write lock, kill the writing process or take away space and write permission. They
 * check that saved values survive and that changes which could not be saved stay pending.
 */
#include "engine/prefs/pref_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iostream>

#include "engine/core/text.h"
#include "support/log_capture.h"
#include "support/storage_faults.h"
#include "support/temp_dir.h"

namespace atelier {
namespace {

namespace fs = std::filesystem;

bool mentions(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// A file that cannot be opened gives an empty string, so a missing file shows up as a mismatch
// with the expected content.
std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs SQL on the file through a connection of its own, as another process would.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class PrefStoreTest : public ::testing::Test {
protected:
    // The fixture does not create the data folder, so opening a store here also covers creating
    // the missing parent.
    fs::path file() const { return temp_ / "data" / "prefs.sqlite"; }

    // A fresh store on the same file, as after a restart.
    std::unique_ptr<PrefStore> reopen() { return reopenAt(file()); }
    // ASSERT needs a function that returns void, so this uses EXPECT and returns the store even
    // when open failed.
    static std::unique_ptr<PrefStore> reopenAt(const fs::path& file) {
        auto store = std::make_unique<PrefStore>();
        EXPECT_TRUE(store->open(file));
        return store;
    }

    testing::TempDir temp_{"atelier-prefs"};
    testing::LogCapture log_;
};

TEST_F(PrefStoreTest, EachKindReadsBackAfterReopen) {
    {
        PrefStore store;
        ASSERT_TRUE(store.open(file()));
        store.setInt("myMoney", 1000);
        store.setInt("negative", -7);
        store.setFloat("volume", 0.45f);
        store.setString("user", "guest");
        store.setString("choosenLanguage", "_ar \xD8\xB9");
        EXPECT_TRUE(store.save());
    }
    auto store = reopen();
    EXPECT_EQ(store->getInt("myMoney"), 1000);
    EXPECT_EQ(store->getInt("negative"), -7);
    // Exact comparison works although 0.45 has no exact binary form: a float widened to double and
    // narrowed again comes back unchanged.
    EXPECT_EQ(store->getFloat("volume"), 0.45f);
    EXPECT_EQ(store->getString("user"), "guest");
    EXPECT_EQ(store->getString("choosenLanguage"), "_ar \xD8\xB9");
    EXPECT_FALSE(store->hasKey("isFirstStart"));
    EXPECT_EQ(store->getInt("isFirstStart", 5), 5);
    EXPECT_TRUE(log_.warnings().empty());
}

// A key holds one value of one kind, and reading it as another kind gives the caller's fallback
// without any conversion: even the text "3" is not read as the int 3.
TEST_F(PrefStoreTest, AnotherKindReadsAsTheFallback) {
    PrefStore store;
    ASSERT_TRUE(store.open(file()));
    store.setInt("dayNotification", 3);
    EXPECT_EQ(store.getFloat("dayNotification", -1.f), -1.f);
    EXPECT_EQ(store.getString("dayNotification", "none"), "none");

    // Replaces the int under the same key. The reopened store has to agree, so the kind must reach
    // the file along with the value.
    store.setString("dayNotification", "3");
    EXPECT_EQ(store.getInt("dayNotification", -1), -1);
    EXPECT_EQ(store.getString("dayNotification"), "3");
    ASSERT_TRUE(store.save());
    store.close();

    auto again = reopen();
    EXPECT_EQ(again->getInt("dayNotification", -1), -1);
    EXPECT_EQ(again->getString("dayNotification"), "3");
}

TEST_F(PrefStoreTest, DeletesReachTheFile) {
    {
        PrefStore store;
        ASSERT_TRUE(store.open(file()));
        store.setInt("newItem_a", 1);
        store.setInt("newItem_b", 1);
        ASSERT_TRUE(store.save());
        // Both keys are already in the file from the first save, so this deletion has to be
        // carried out there and not just in memory.
        store.deleteKey("newItem_a");
        store.deleteKey("never-there");
        ASSERT_TRUE(store.save());
    }
    auto store = reopen();
    EXPECT_FALSE(store->hasKey("newItem_a"));
    EXPECT_TRUE(store->hasKey("newItem_b"));
}

TEST_F(PrefStoreTest, DeleteAllThenSetKeepsOnlyTheNewKeys) {
    {
        PrefStore store;
        ASSERT_TRUE(store.open(file()));
        store.setInt("a", 1);
        store.setInt("b", 2);
        ASSERT_TRUE(store.save());
        // The clearing and the later set are both pending at the next save and must take effect in
        // this order. The other way round c would be lost, and without the clearing a and b would
        // come back.
        store.deleteAll();
        EXPECT_FALSE(store.hasKey("a"));
        store.setInt("c", 3);
        ASSERT_TRUE(store.save());
    }
    auto store = reopen();
    std::vector<PrefEntry> entries = store->entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "c");
    EXPECT_EQ(entries[0].intValue, 3);
}

TEST_F(PrefStoreTest, EntriesAreSortedAndCarryTheirKind) {
    PrefStore store;
    ASSERT_TRUE(store.open(file()));
    // Added in the reverse of the expected order and not saved, so entries has to sort them and
    // include pending values.
    store.setString("user", "guest");
    store.setFloat("b", 2.5f);
    store.setInt("A", 1);

    std::vector<PrefEntry> entries = store.entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "A");
    EXPECT_EQ(entries[0].kind, PrefEntry::Kind::Int);
    EXPECT_EQ(entries[0].intValue, 1);
    EXPECT_EQ(entries[1].key, "b");
    EXPECT_EQ(entries[1].kind, PrefEntry::Kind::Float);
    EXPECT_EQ(entries[1].floatValue, 2.5f);
    EXPECT_EQ(entries[2].key, "user");
    EXPECT_EQ(entries[2].kind, PrefEntry::Kind::Text);
    EXPECT_EQ(entries[2].textValue, "guest");
}

TEST_F(PrefStoreTest, ClosingSavesWhatIsPending) {
    {
        PrefStore store;
        ASSERT_TRUE(store.open(file()));
        store.setInt("myMoney", 50);
        // Nothing calls save here; the store goes out of scope with this change pending, and its
        // destructor has to write it.
        EXPECT_TRUE(store.hasUnsavedChanges());
    }
    EXPECT_EQ(reopen()->getInt("myMoney"), 50);
}

TEST_F(PrefStoreTest, ProcessThatDiesLosesOnlyTheUnsavedChanges) {
    // The parent has no store open at this point, which matters because an SQLite connection must
    // not be carried across a fork.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PrefStore store;
        bool ok = store.open(file());
        store.setInt("myMoney", 1000);
        // save comes first in the condition, so it runs even when open failed, and ok ends up true
        // only if both succeeded.
        ok = store.save() && ok;
        // These two changes come after the save, so the parent must find 1000 and no user key.
        store.setInt("myMoney", 1);
        store.setString("user", "unsaved");
        ::_exit(ok ? 0 : 1);  // no destructor, no close: the way a crash ends the game
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Any other exit status means that open or save failed in the child, and the checks below
    // would then prove nothing.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    auto store = reopen();
    EXPECT_EQ(store->getInt("myMoney"), 1000);
    EXPECT_FALSE(store->hasKey("user"));
}

TEST_F(PrefStoreTest, KilledInTheMiddleOfSavesKeepsTheLastCommit) {
    // Through this pipe the child reports each number it has saved, which tells the parent the
    // lowest value the file must hold after the kill.
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        PrefStore store;
        if (!store.open(file())) ::_exit(1);
        for (int i = 1; i < 1000000; ++i) {
            // Three keys per save: a torn save would show them out of step.
            store.setInt("counter", i);
            store.setString("counter text", toText(i));
            store.setFloat("half", static_cast<float>(i) / 2);
            if (!store.save()) ::_exit(2);
            // Sent only after save has returned, so a number in the pipe stands for a finished
            // commit. A single int is far below the pipe's atomic write limit, so it never arrives
            // in part.
            if (::write(pipeEnds[1], &i, sizeof i) != sizeof i) ::_exit(3);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    int committed = 0;
    int reported = 0;
    // Lets at least 200 saves go by, so that the kill lands in the middle of a steady run. A
    // failed or short read ends the loop early, as when the child has stopped by itself.
    while (committed < 200 && ::read(pipeEnds[0], &reported, sizeof reported) == sizeof reported) {
        committed = reported;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // If the child exited by itself, its code names the step that failed: 1 for open, 2 for a
    // save, 3 for the pipe; 0 means that the loop ran out.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with " << WEXITSTATUS(status);
    // Takes the reports still waiting in the pipe, so committed becomes the last one sent. The
    // loop can end because the parent has closed its own write end: with the child dead no writer
    // is left and read returns 0.
    while (::read(pipeEnds[0], &reported, sizeof reported) == sizeof reported)
        committed = reported;
    ::close(pipeEnds[0]);

    auto store = reopen();
    int counter = store->getInt("counter");
    // The save after the last report may have committed before the kill, never more than that.
    EXPECT_GE(counter, committed);
    // If the last report was 215, both 215 and 216 are right, since the kill can fall between
    // commit 216 and its report.
    EXPECT_LE(counter, committed + 1);
    EXPECT_EQ(store->getString("counter text"), toText(counter));
    EXPECT_EQ(store->getFloat("half"), static_cast<float>(counter) / 2);
    EXPECT_TRUE(log_.warnings().empty());
}

// Whatever the damage, open has to succeed: it moves the bad file aside under a numbered name,
// warns with that name and starts an empty store in its place.
TEST_F(PrefStoreTest, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
    struct Case {
        const char* label;
        void (*damage)(const fs::path& file);
    };
    const Case cases[] = {
        {"not a database",
         [](const fs::path& file) { std::ofstream(file) << std::string(5000, 'g') << "arbage"; }},
        {"broken pages",
         [](const fs::path& file) {
             {
                 // Builds a real store first, which saves on leaving the block. Its 300 values of
                 // 100 bytes take 30000 bytes, more than seven pages of 4096, so there are table
                 // pages to spoil.
                 PrefStore store;
                 ASSERT_TRUE(store.open(file));
                 for (int i = 0; i < 300; ++i)
                     store.setString(str("key", i), std::string(100, 'v'));
             }
             // Page 1 (the schema) stays; the table's own pages become noise.
             std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
             // With 4096-byte pages this is the start of page 2. The four pages of noise cover
             // bytes 4096 to 20479, inside the file, so its size stays the same and its header
             // still looks valid.
             out.seekp(4096);
             out << std::string(4096 * 4, '\xAB');
         }},
        {"foreign table layout", [](const fs::path& file) { runSql(file, "CREATE TABLE prefs(a, b)"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testing::TempDir temp("atelier-prefs-damaged");
        fs::path file = temp / "prefs.sqlite";
        c.damage(file);
        std::uintmax_t damagedSize = fs::file_size(file);
        // A capture for each case, so a warning from an earlier case cannot satisfy the check
        // below.
        testing::LogCapture log;

        PrefStore store;
        EXPECT_TRUE(store.open(file));
        EXPECT_TRUE(store.entries().empty());
        // Byte for byte only where SQLite never got to write: it may switch a real database to WAL first.
        EXPECT_EQ(fs::file_size(temp / "prefs.sqlite.corrupt-1"), damagedSize);
        EXPECT_TRUE(mentions(log.warnings(), "prefs.sqlite.corrupt-1"));

        store.setInt("myMoney", 1000);
        ASSERT_TRUE(store.save());
        // Opening the new file once more shows that it is a working database and is not taken for
        // a damaged one.
        store.close();
        ASSERT_TRUE(store.open(file));
        EXPECT_EQ(store.getInt("myMoney"), 1000);
    }
}

TEST_F(PrefStoreTest, EachDamagedFileGetsItsOwnAsideName) {
    fs::create_directories(file().parent_path());
    for (int round = 1; round <= 2; ++round) {
        // '0' + round is the digit of the round: 5000 times '1' first, then 5000 times '2'. The
        // content tells later which file got which name, and that the second did not overwrite the
        // first.
        std::ofstream(file()) << std::string(5000, '0' + round);
        PrefStore store;
        EXPECT_TRUE(store.open(file()));
    }
    EXPECT_EQ(contentOf(file().string() + ".corrupt-1"), std::string(5000, '1'));
    EXPECT_EQ(contentOf(file().string() + ".corrupt-2"), std::string(5000, '2'));
}

TEST_F(PrefStoreTest, FailedSaveKeepsTheChangesForTheNextSave) {
    auto store = reopen();
    store->setInt("myMoney", 1000);
    ASSERT_TRUE(store->save());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, so the
    // store's save cannot get it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The file holds 1000 for this key. Set and then deleted, it must be pending as a deletion,
    // and the later save has to remove the saved row.
    store->setInt("myMoney", 700);
    store->deleteKey("myMoney");
    store->setString("user", "guest");
    EXPECT_FALSE(store->save());
    EXPECT_TRUE(store->hasUnsavedChanges());
    // A failed save does not undo anything in memory; the new value stays readable.
    EXPECT_EQ(store->getString("user"), "guest");
    EXPECT_TRUE(mentions(log_.warnings(), "cannot save"));
    // Gives the write lock back. The next save must then succeed with the changes it still holds,
    // without their being set again.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store->save());
    EXPECT_FALSE(store->hasUnsavedChanges());
    // Lets go of the store before the file is opened again, so the checks below see only what was
    // written.
    store.reset();
    auto again = reopen();
    EXPECT_FALSE(again->hasKey("myMoney"));
    EXPECT_EQ(again->getString("user"), "guest");
}

TEST_F(PrefStoreTest, UnusableFolderFailsCleanlyAndKeepsValuesInMemory) {
    std::ofstream(temp_ / "plain-file") << "in the way";
    PrefStore store;
    EXPECT_FALSE(store.open(temp_ / "plain-file" / "prefs.sqlite"));
    EXPECT_TRUE(mentions(log_.warnings(), (temp_ / "plain-file").string()));

    // With no file behind it the store still works as plain memory, but save returns false and the
    // changes remain pending.
    store.setInt("myMoney", 1000);
    EXPECT_EQ(store.getInt("myMoney"), 1000);
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(store.hasUnsavedChanges());
}

// A read-only folder: what was saved is read and shown, nothing in the folder changes, changes stay
// in memory, and a save once the folder is writable again writes them all.
TEST_F(PrefStoreTest, AReadOnlyFolderShowsWhatWasSavedAndSavesLater) {
    for (bool storeExists : {false, true}) {
        SCOPED_TRACE(storeExists ? "existing store" : "no store yet");
        testing::TempDir temp("atelier-prefs-locked");
        fs::path file = temp / "prefs.sqlite";
        if (storeExists) {
            PrefStore earlier;
            ASSERT_TRUE(earlier.open(file));
            earlier.setInt("myMoney", 1000);
            earlier.setString("user", "guest");
        }
        // Listed while the folder is still writable and compared later: not even a journal or
        // another side file of SQLite may appear.
        std::vector<fs::path> before(fs::directory_iterator(temp.path()), {});
        // Lives outside the locked block, so the same store, with its pending change, is still
        // there when the folder is writable again.
        PrefStore store;
        {
            testing::ReadOnlyFolder locked(temp.path());
            if (!locked.active()) GTEST_SKIP() << "no read-only folder here: " << locked.whyNot();
            std::cout << "read-only folder through " << locked.how() << "\n";
            testing::LogCapture log;

            // With a saved file there is something to read and open succeeds. Without one it
            // cannot create the file and returns false, yet the store can still be used.
            EXPECT_EQ(store.open(file), storeExists);
            EXPECT_FALSE(store.isWritable());
            EXPECT_EQ(store.saveProblem(), saving::Problem::NotWritable);
            EXPECT_EQ(store.getInt("myMoney"), storeExists ? 1000 : 0);
            EXPECT_EQ(store.getString("user"), storeExists ? "guest" : "");
            store.setInt("myMoney", 5);
            EXPECT_FALSE(store.save());
            // The repeat shows that a first failure neither drops the change nor makes the next
            // save report success.
            EXPECT_FALSE(store.save());
            EXPECT_TRUE(store.hasUnsavedChanges());
            EXPECT_EQ(store.getInt("myMoney"), 5);
            EXPECT_TRUE(mentions(log.warnings(), file.string()));
            EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(temp.path()), {}), before);
        }
        // In the round without a file the earlier open had failed, so this save has to create the
        // database as well.
        EXPECT_TRUE(store.save()) << "writable again: the pending change goes in";
        EXPECT_TRUE(store.isWritable());
        EXPECT_EQ(store.saveProblem(), saving::Problem::None);
        store.close();
        auto again = reopenAt(file);
        EXPECT_EQ(again->getInt("myMoney"), 5);
        EXPECT_EQ(again->getString("user"), storeExists ? "guest" : "");
    }
}

// A full disk: the saved values read back, a save fails as a full disk and loses nothing.
TEST_F(PrefStoreTest, AFullDiskShowsWhatWasSavedAndKeepsTheChangesPending) {
    testing::TempDir temp("atelier-prefs-full");
    fs::path file = temp / "prefs.sqlite";
    {
        PrefStore earlier;
        ASSERT_TRUE(earlier.open(file));
        earlier.setInt("myMoney", 1000);
    }
    {
        testing::FullFolder full(temp.path());
        if (!full.active()) GTEST_SKIP() << "no full disk here: " << full.whyNot();
        PrefStore store;
        store.open(file);
        // The value comes from the file, so a disk without space must not stop reading.
        EXPECT_EQ(store.getInt("myMoney"), 1000);
        store.setInt("myMoney", 750);
        // 64 * 1024 is 65536 bytes, sixteen pages of 4096, so the save cannot fit into space
        // already held by the file.
        store.setString("bought", std::string(64 * 1024, 'x'));  // more than any page left
        EXPECT_FALSE(store.save());
        EXPECT_EQ(store.saveProblem(), saving::Problem::Full);
        EXPECT_TRUE(store.hasUnsavedChanges());
        EXPECT_EQ(store.getInt("myMoney"), 750);
        // Closed while the disk is still full, so the pending 750 cannot be written and goes with
        // the store; the file keeps 1000.
        store.close();
    }
    EXPECT_EQ(reopenAt(file)->getInt("myMoney"), 1000) << "the last save before the disk filled up";
}

}  // namespace
}  // namespace atelier
