// The player's pictures folder and copying a snapshot into it. The folder comes from the
// freedesktop user-dirs file ($XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs), read
// here rather than by running xdg-user-dir, so that the game never starts a program; without an
// entry it is ~/Pictures.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace atelier {

// The XDG_PICTURES_DIR entry of a user-dirs file's text: "$HOME/..." or an absolute path, in double
// quotes; none when the text has no such entry.
std::optional<std::filesystem::path> picturesDirIn(std::string_view userDirsText,
                                                   const std::filesystem::path& home);

// The pictures folder for this home and config folder.
std::filesystem::path picturesFolder(const std::filesystem::path& home,
                                     const std::filesystem::path& configHome);

// True when `file`, with links resolved, lies inside `folder`.
bool isInside(const std::filesystem::path& file, const std::filesystem::path& folder);

// Copies `picture` into `folder` (created when missing) under `stem` + ".png", or `stem` + " (2).png"
// and so on when that name is taken; never replaces a file. The new file's path, or none with the
// reason logged.
std::optional<std::filesystem::path> copyWithUniqueName(const std::filesystem::path& picture,
                                                        const std::filesystem::path& folder,
                                                        const std::string& stem);

}  // namespace atelier
