/*
 * Exercises the file helpers against real folders on disk: plain reads and writes, folder
 * creation, atomic replacement and the clean-up of temporaries left by ended processes. The
 * fixture gives each test a new temporary folder and a log capture, so a test plants files, calls
 * a helper and then checks its result, the folder listing or the captured warnings. Two storage
 * fault tests also clear the recorded save problem before the failing write, because that record
 * lives outside the fixture and is read afterwards.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>

#include "engine/core/save_problem.h"
#include "engine/io/files.h"
#include "support/log_capture.h"
#include "support/storage_faults.h"
#include "support/temp_dir.h"

namespace atelier {
namespace {

namespace fs = std::filesystem;

// Folder iteration has no specified order, so the sort is what lets callers compare with a literal
// list. Dot files are listed too, which is how a leftover hidden temporary would show up.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The text has to sit within one line; a match spread over two warnings does not count.
bool mentions(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

class FilesTest : public ::testing::Test {
protected:
    testing::TempDir temp_{"atelier-files"};
    testing::LogCapture log_;
};

TEST_F(FilesTest, BytesAndTextReadBackExactly) {
    // Zero bytes, a newline and 0xFF would expose code that stops at a terminator, converts line
    // ends or mishandles bytes above 127.
    const std::vector<std::uint8_t> bytes = {0, 1, 0xFF, '\n', 0, 'x'};
    ASSERT_TRUE(files::writeBytes(temp_ / "data.bin", bytes));
    EXPECT_EQ(files::readBytes(temp_ / "data.bin"), bytes);

    const std::string text = "item_7###2\nnull###0\n";
    ASSERT_TRUE(files::writeText(temp_ / "DressedItem.txt", text));
    EXPECT_EQ(files::readText(temp_ / "DressedItem.txt"), text);

    // Overwrites 20 characters with 7, so a write that did not truncate would leave the old tail
    // behind.
    ASSERT_TRUE(files::writeText(temp_ / "DressedItem.txt", "shorter"));
    EXPECT_EQ(files::readText(temp_ / "DressedItem.txt"), "shorter");
    EXPECT_TRUE(log_.warnings().empty());
}

TEST_F(FilesTest, EmptyFileReadsAsEmptyNotMissing) {
    ASSERT_TRUE(files::writeText(temp_ / "empty", ""));
    // An empty string means that the file was there and had no content; a failed read gives
    // nullopt instead.
    EXPECT_EQ(files::readText(temp_ / "empty"), "");
    EXPECT_EQ(files::readBytes(temp_ / "empty"), std::vector<std::uint8_t>{});
}

TEST_F(FilesTest, ExistsMeansARegularFile) {
    ASSERT_TRUE(files::writeText(temp_ / "file", "x"));
    ASSERT_TRUE(files::createDirectories(temp_ / "a" / "b"));
    EXPECT_TRUE(files::exists(temp_ / "file"));
    EXPECT_FALSE(files::exists(temp_ / "a"));
    EXPECT_FALSE(files::exists(temp_ / "missing"));
    EXPECT_TRUE(files::isDirectory(temp_ / "a" / "b"));
    EXPECT_FALSE(files::isDirectory(temp_ / "file"));
    // Creating folders that already exist counts as success, so callers need not check first.
    EXPECT_TRUE(files::createDirectories(temp_ / "a" / "b"));
}

TEST_F(FilesTest, FailuresAreLoggedWithPathAndReason) {
    ASSERT_TRUE(files::writeText(temp_ / "file", "x"));
    ASSERT_TRUE(files::createDirectories(temp_ / "folder"));

    EXPECT_EQ(files::readText(temp_ / "missing.txt"), std::nullopt);
    // The quote and colon belong to the expected text: they tie the path and the system's reason
    // to the same warning.
    EXPECT_TRUE(mentions(log_.warnings(), (temp_ / "missing.txt").string() + "': No such file or directory"));

    // On Linux a folder can be opened for reading and only the read itself fails, so errors after
    // a successful open have to be reported too.
    EXPECT_EQ(files::readBytes(temp_ / "folder"), std::nullopt);
    EXPECT_TRUE(mentions(log_.warnings(), "Is a directory"));

    EXPECT_FALSE(files::writeText(temp_ / "no-folder" / "out.txt", "x"));
    EXPECT_TRUE(mentions(log_.warnings(), (temp_ / "no-folder" / "out.txt").string()));

    // A plain file stands where a parent folder is needed, so the creation cannot succeed.
    EXPECT_FALSE(files::createDirectories(temp_ / "file" / "sub"));
    EXPECT_TRUE(mentions(log_.warnings(), (temp_ / "file" / "sub").string()));
}

TEST_F(FilesTest, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(files::writeText(temp_ / "outfit.txt", "old content that is longer"));
    ASSERT_TRUE(files::writeAtomically(temp_ / "outfit.txt", files::asBytes("new")));
    EXPECT_EQ(files::readText(temp_ / "outfit.txt"), "new");
    ASSERT_TRUE(files::writeAtomically(temp_ / "fresh.txt", files::asBytes("created")));
    EXPECT_EQ(files::readText(temp_ / "fresh.txt"), "created");
    // Exactly the two targets may be listed; a temporary that outlived its rename would be a third
    // name.
    EXPECT_EQ(namesIn(temp_.path()), (std::vector<std::string>{"fresh.txt", "outfit.txt"}));
}

TEST_F(FilesTest, AtomicWriteKeepsTheFilesMode) {
    ASSERT_TRUE(files::writeAtomically(temp_ / "shared.txt", files::asBytes("x")));
    struct stat info {};
    ASSERT_EQ(::stat((temp_ / "shared.txt").c_str(), &info), 0);
    // Created like any other file (0666 less the umask), not with mkstemp's private 0600.
    mode_t mask = ::umask(0);
    ::umask(mask);
    // The mask can only be read by setting it, hence the set to 0 and the immediate restore. With
    // a mask of 022 the expected mode is 0666 & ~022 = 0644.
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

TEST_F(FilesTest, FailedAtomicWriteLeavesTheOldFile) {
    // The target is a folder: the temporary file is written, the rename fails and it must go away.
    ASSERT_TRUE(files::createDirectories(temp_ / "taken" / "inner"));
    EXPECT_FALSE(files::writeAtomically(temp_ / "taken", files::asBytes("new")));
    EXPECT_TRUE(files::isDirectory(temp_ / "taken" / "inner"));
    EXPECT_EQ(namesIn(temp_.path()), std::vector<std::string>{"taken"});
    EXPECT_TRUE(mentions(log_.warnings(), (temp_ / "taken").string()));

    // The parent folder is missing, and the failed write must not create it as a side effect.
    EXPECT_FALSE(files::writeAtomically(temp_ / "missing-folder" / "x.txt", files::asBytes("new")));
    EXPECT_FALSE(fs::exists(temp_ / "missing-folder"));
}

TEST_F(FilesTest, AtomicWriteIntoReadOnlyFolderLeavesTheOldFile) {
    fs::path folder = temp_ / "locked";
    ASSERT_TRUE(files::createDirectories(folder));
    ASSERT_TRUE(files::writeText(folder / "outfit.txt", "old"));
    // A problem recorded by an earlier test would otherwise be the one that first() returns at the
    // end.
    saving::reset();
    bool written = false;
    std::vector<std::string> names;
    {
        testing::ReadOnlyFolder locked(folder);
        // Whether a folder can be locked depends on the machine and the user; permission bits
        // alone do not stop root, for example. Where it fails the test is skipped with the reason.
        if (!locked.active()) GTEST_SKIP() << "no read-only folder here: " << locked.whyNot();
        std::cout << "read-only folder through " << locked.how() << "\n";
        written = files::writeAtomically(folder / "outfit.txt", files::asBytes("new"));
        names = namesIn(folder);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(files::readText(folder / "outfit.txt"), "old");
    EXPECT_EQ(names, std::vector<std::string>{"outfit.txt"});
    // The reason depends on how the folder was locked: missing permission and a read-only file
    // system are different system errors.
    EXPECT_TRUE(mentions(log_.warnings(), "Permission denied") || mentions(log_.warnings(), "Read-only"));
    EXPECT_EQ(saving::first(), saving::Problem::NotWritable);
}

TEST_F(FilesTest, AtomicWriteOnAFullDiskLeavesTheOldFile) {
    fs::path folder = temp_ / "full";
    ASSERT_TRUE(files::createDirectories(folder));
    ASSERT_TRUE(files::writeText(folder / "outfit.txt", "old"));
    saving::reset();
    bool written = false;
    std::optional<std::string> during;
    {
        testing::FullFolder full(folder);
        if (!full.active()) GTEST_SKIP() << "no full disk here: " << full.whyNot();
        written = files::writeAtomically(folder / "outfit.txt", files::asBytes(std::string(8192, 'n')));
        // Read while the disk is still full, to show that the old file is intact at that moment
        // and not only once space is back.
        during = files::readText(folder / "outfit.txt");
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(during, "old");
    EXPECT_EQ(saving::first(), saving::Problem::Full);
    EXPECT_TRUE(mentions(log_.warnings(), "No space left on device"));
}

// A process id that no process holds: a child that has ended and been reaped.
pid_t endedProcess() {
    pid_t child = fork();
    // _exit runs no exit handlers and does not flush the stdio buffers copied from the parent,
    // which could print test output twice.
    if (child == 0) _exit(0);
    int status = 0;
    // Until it is reaped, an ended child keeps its process id and would still look alive.
    waitpid(child, &status, 0);
    return child;
}

// A stale temporary is named dot, target name, .tmp-, process id, dash, counter. Of the planted
// files only the first two have this form together with the id of an ended process; the others
// each stand for a reason to keep a file.
TEST_F(FilesTest, TemporariesLeftByAnEndedWriterAreRemovedAndNothingElse) {
    const std::string gone = std::to_string(endedProcess());
    const std::string self = std::to_string(::getpid());
    const std::string parent = std::to_string(::getppid());  // alive: the test runner
    const std::vector<std::string> planted{
        ".DressedItem.txt.tmp-" + gone + "-3",      // left by a kill: removed
        ".Screenshot1.png.tmp-" + gone + "-0",      // removed
        ".DressedItem.txt.tmp-" + self + "-7",      // a write in flight in this process
        ".notifications.txt.tmp-" + parent + "-1",  // a write in flight in another running game
        "DressedItem.txt.tmp-" + gone + "-3",       // not our form: no leading dot
        ".DressedItem.txt.tmp-" + gone,             // not our form: no counter
        ".DressedItem.txt.tmp-x" + gone + "-3",     // not our form
        "DressedItem.txt",
    };
    for (const std::string& name : planted)
        ASSERT_TRUE(files::writeText(temp_ / name, "x"));
    // The name matches in full, but this is a folder, and the clean-up may take only files.
    ASSERT_TRUE(files::createDirectories(temp_ / (".folder.tmp-" + gone + "-1")));

    EXPECT_EQ(files::removeStaleTemporaries(temp_.path()), 2);
    // Skips the two names that had to go; the rest and the folder must remain, sorted the way
    // namesIn sorts.
    std::vector<std::string> kept(planted.begin() + 2, planted.end());
    kept.push_back(".folder.tmp-" + gone + "-1");
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(namesIn(temp_.path()), kept);
    EXPECT_EQ(files::removeStaleTemporaries(temp_ / "no-such-folder"), 0);
}

}  // namespace
}  // namespace atelier
