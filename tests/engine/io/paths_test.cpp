/*
 * Checks how resolvePaths picks the assets and data folders from the options, the environment and
 * the defaults, and that it creates the data folder. The environment belongs to the whole process,
 * so the fixture clears the variables involved before each test and puts the machine's values back
 * afterwards. In between, a test sets only the sources it is about, calls resolvePaths and
 * compares the returned paths or looks at the disk.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace atelier {
namespace {

namespace fs = std::filesystem;

// Each test sets the variables it needs on a clean slate; the machine's own values come back after.
class PathsTest : public ::testing::Test {
protected:
    // An unset variable gets no entry in saved_, while one set to an empty string does, so
    // TearDown can tell them apart. The value is copied before unsetenv, since the pointer from
    // getenv may not outlive a change to the environment.
    void SetUp() override {
        for (const char* name : kNames) {
            if (const char* value = std::getenv(name)) saved_[name] = value;
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        for (const char* name : kNames) {
            auto found = saved_.find(name);
            if (found == saved_.end()) {
                ::unsetenv(name);
            } else {
                ::setenv(name, found->second.c_str(), 1);
            }
        }
    }
    static void set(const char* name, const fs::path& value) { ::setenv(name, value.c_str(), 1); }

    // SetUp and TearDown both walk this list, so a variable that a test sets must be in it, or its
    // value would leak into later tests.
    static constexpr const char* kNames[] = {"ATELIER_ASSETS_DIR", "ATELIER_ASSETS", "ATELIER_DATA_DIR",
                                             "XDG_DATA_HOME", "HOME"};
    std::map<std::string, std::string> saved_;
    testing::TempDir temp_{"atelier-paths"};
};

TEST_F(PathsTest, AssetsComeFromTheOptionThenTheEnvironmentThenTheSourceTree) {
    set("HOME", temp_ / "home");
    PathOptions options;
    options.assets = temp_ / "option-assets";
    set("ATELIER_ASSETS_DIR", temp_ / "env-assets");

    set("ATELIER_ASSETS", temp_ / "short-env-assets");

    // All three sources are set at this point; taking away the strongest one each time moves the
    // answer to the next.
    EXPECT_EQ(resolvePaths(options).assets, temp_ / "option-assets");
    EXPECT_EQ(resolvePaths({}).assets, temp_ / "env-assets");
    ::unsetenv("ATELIER_ASSETS_DIR");
    EXPECT_EQ(resolvePaths({}).assets, temp_ / "short-env-assets");
    ::unsetenv("ATELIER_ASSETS");
    // Compares the folders the paths lead to and not their spelling, so a path with dots or links
    // in it still matches.
    EXPECT_TRUE(fs::equivalent(resolvePaths({}).assets, testing::sourceDir() / "assets"));
}

TEST_F(PathsTest, StreamingAssetsSitInsideTheAssets) {
    set("HOME", temp_ / "home");
    PathOptions options;
    options.assets = temp_ / "assets";
    EXPECT_EQ(resolvePaths(options).streamingAssets, temp_ / "assets" / "StreamingAssets");
}

TEST_F(PathsTest, DataFolderFollowsItsPrecedenceAndIsCreated) {
    struct Case {
        const char* label;
        bool option, dataDir, xdg, home;
        fs::path expected;  // relative to the temporary folder
    };
    // Each row drops the strongest source of the row before, so the expected folder moves one step
    // down the order.
    const Case cases[] = {
        {"option wins", true, true, true, true, "option"},
        {"ATELIER_DATA_DIR", false, true, true, true, "env-data"},
        {"XDG_DATA_HOME", false, false, true, true, "xdg/atelier"},
        {"HOME", false, false, false, true, "home/.local/share/atelier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // With a new root for each case, a folder created by one case cannot satisfy the check of
        // the next.
        testing::TempDir root("atelier-paths-case");
        ::unsetenv("ATELIER_DATA_DIR");
        ::unsetenv("XDG_DATA_HOME");
        ::unsetenv("HOME");
        PathOptions options;
        if (c.option) options.dataDir = root / "option";
        if (c.dataDir) set("ATELIER_DATA_DIR", root / "env-data");
        if (c.xdg) set("XDG_DATA_HOME", root / "xdg");
        if (c.home) set("HOME", root / "home");

        Paths paths = resolvePaths(options);
        EXPECT_EQ(paths.persistentData, root.path() / c.expected);
        // The test made none of these folders. The last case needs four levels below the root:
        // home, .local, share and atelier.
        EXPECT_TRUE(files::isDirectory(paths.persistentData));
    }
}

TEST_F(PathsTest, EmptyOrRelativeVariablesAreIgnored) {
    ::setenv("ATELIER_DATA_DIR", "", 1);
    ::setenv("XDG_DATA_HOME", "relative/xdg", 1);
    set("HOME", temp_ / "home");
    // The first variable is empty and the second relative, so both are passed over and HOME
    // decides, although it comes last.
    EXPECT_EQ(resolvePaths({}).persistentData, temp_ / "home" / ".local" / "share" / "atelier");
}

TEST_F(PathsTest, RelativeOptionsBecomeAbsolute) {
    PathOptions options;
    options.assets = "some-assets";
    options.dataDir = temp_ / "data";
    Paths paths = resolvePaths(options);
    EXPECT_TRUE(paths.assets.is_absolute());
    EXPECT_EQ(paths.assets, fs::current_path() / "some-assets");
}

TEST_F(PathsTest, DataFolderThatCannotBeCreatedIsReportedNotThrown) {
    // A plain file cannot have children, so creating the data folder below it fails for any user,
    // root included.
    ASSERT_TRUE(files::writeText(temp_ / "plain-file", "in the way"));
    PathOptions options;
    options.dataDir = temp_ / "plain-file" / "data";
    testing::LogCapture log;

    Paths paths = resolvePaths(options);

    // The path comes back even though the folder could not be made, so a returned path is no proof
    // that the folder exists.
    EXPECT_EQ(paths.persistentData, temp_ / "plain-file" / "data");
    EXPECT_FALSE(files::isDirectory(paths.persistentData));
    ASSERT_FALSE(log.warnings().empty());
    EXPECT_NE(log.warnings().front().find((temp_ / "plain-file" / "data").string()), std::string::npos);
}

}  // namespace
}  // namespace atelier
