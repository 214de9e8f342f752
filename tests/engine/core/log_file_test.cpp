// The log file stays small however much is logged: it is rotated into one old file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace atelier {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty list, so a missing file shows up in the caller's
// comparison. The line breaks are stripped.
std::vector<std::string> linesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override { log::setStderrEnabled(false); }
    // The log's settings outlive a single test, so both are put back here. TearDown runs before
    // the fixture's members are destroyed, so the log is given an empty path while dir still
    // exists.
    void TearDown() override {
        log::setFile({});
        log::setStderrEnabled(true);
    }
    // Writes the numbers from `from` up to but not including `to`. With its prefix and line break,
    // a line with a two-digit number takes 56 bytes, so a file capped at 1000 bytes holds at most
    // 17 of them.
    void logNumbered(int from, int to) {
        for (int i = from; i < to; ++i)
            log::info("line " + std::to_string(i) + " " + std::string(40, 'x'));
    }
    // Must stay declared before the two paths, whose initialisers use it.
    testing::TempDir dir;
    fs::path file = dir / "atelier.log";
    fs::path old = dir / "atelier.log.1";
};

TEST_F(LogFileTest, AFullFileMovesToOneOldFileAndNothingIsLostBetweenThem) {
    constexpr std::uintmax_t cap = 1000;
    ASSERT_TRUE(log::setFile(file, cap));
    logNumbered(0, 100);  // about 5500 bytes: several rotations
    EXPECT_LE(fs::file_size(file), cap);
    EXPECT_LE(fs::file_size(old), cap);
    EXPECT_FALSE(fs::exists(dir / "atelier.log.2"));

    // The old file ends where the current one begins, and the current one ends with the last line.
    std::vector<std::string> lines = linesOf(old);
    for (const std::string& line : linesOf(file))
        lines.push_back(line);
    ASSERT_FALSE(lines.empty());
    // Earlier rotations have replaced the old file's content, so the first surviving number is
    // read from the text. stoi stops at the space after the digits.
    const int first = std::stoi(lines.front().substr(std::string("[info] line ").size()));
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], "[info] line " + std::to_string(first + int(i)) + " " + std::string(40, 'x'));
    // The last number logged is 99, so the first number plus the count of lines must be 100.
    EXPECT_EQ(first + int(lines.size()), 100);
}

TEST_F(LogFileTest, AFileAlreadyTooBigIsRotatedWhenItIsSet) {
    {
        // The inner block closes the stream, so all 5001 bytes are written before the log takes
        // over the file.
        std::ofstream big(file);
        big << std::string(5000, 'o') << '\n';
    }
    ASSERT_TRUE(log::setFile(file, 1000));
    log::info("fresh");
    EXPECT_EQ(linesOf(file), (std::vector<std::string>{"[info] fresh"}));
    // 5000 letters and a line break: the oversized file is moved whole, not cut to the cap.
    EXPECT_EQ(fs::file_size(old), 5001u);
}

TEST_F(LogFileTest, ASmallFileIsAppendedTo) {
    {
        std::ofstream earlier(file);
        earlier << "[info] earlier run\n";
    }
    // The earlier run left 19 bytes, far below the cap, so no rotation is due.
    ASSERT_TRUE(log::setFile(file, 1000));
    log::info("this run");
    EXPECT_EQ(linesOf(file), (std::vector<std::string>{"[info] earlier run", "[info] this run"}));
    EXPECT_FALSE(fs::exists(old));
}

}  // namespace
}  // namespace atelier
