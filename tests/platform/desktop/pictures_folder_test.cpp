// Finding the player's pictures folder from the user-dirs file, without running any program.
#include "platform/desktop/pictures_folder.h"

#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "support/temp_dir.h"

namespace atelier {
namespace {

namespace fs = std::filesystem;

// Covers two steps: picturesDirIn takes the pictures entry out of user-dirs text, putting the
// given home in place of $HOME, and picturesFolder turns a home and a config folder into the final
// answer, with Pictures in the home folder as the default.
TEST(PicturesFolderTest, TheUserDirsEntryNamesTheFolder) {
    struct Case {
        const char* text;
        std::optional<fs::path> folder;
    };
    const fs::path home = "/home/ana";
    // The last entry wins, so A then B gives /home/ana/B, and spaces around an entry do not
    // matter. $HOME counts only as a whole name, so $HOMEWORK yields nothing, as do unquoted and
    // relative values.
    const std::vector<Case> cases{
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home / "Bilder"},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/srv/slike\"  \n", fs::path("/srv/slike")},
        {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", home / "B"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", home},
        {"# XDG_PICTURES_DIR=\"$HOME/Commented\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=$HOME/Unquoted\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"relative/path\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOMEWORK\"\n", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(picturesDirIn(c.text, home), c.folder);
    }
}

TEST(PicturesFolderTest, WithoutAUserDirsFileItIsPicturesInTheHomeFolder) {
    testing::TempDir home;
    EXPECT_EQ(picturesFolder(home.path(), home.path() / ".config"), home.path() / "Pictures");
    files::createDirectories(home.path() / ".config");
    // A file that names only the music folder leads to the same default as no file.
    files::writeText(home.path() / ".config/user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/Music\"\n");
    EXPECT_EQ(picturesFolder(home.path(), home.path() / ".config"), home.path() / "Pictures");
}

}  // namespace
}  // namespace atelier
