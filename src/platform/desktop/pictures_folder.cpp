/*
 * Works out which folder holds the player's pictures and copies a file there under a free name.
 * picturesFolder reads the user-dirs file, picturesDirIn picks the entry and readEntry turns its
 * quoted value into a path; if any of these steps yields nothing, the result is Pictures under the
 * home folder. isInside and copyWithUniqueName work on whatever folder they are given and keep no
 * state between calls.
 */
#include "platform/desktop/pictures_folder.h"

#include <algorithm>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/files.h"

namespace atelier {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
constexpr std::string_view kHome = "$HOME";
constexpr int kMaxNameTries = 1000;

std::optional<fs::path> readEntry(std::string_view value, const fs::path& home) {
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
    std::string_view inner = value.substr(1, value.size() - 2);
    if (startsWith(inner, kHome)) {
        inner.remove_prefix(kHome.size());
        if (inner.empty()) return home;
        // Rejects a longer variable name that merely begins the same way, such as $HOMEWORK/x.
        if (inner.front() != '/') return std::nullopt;
        // The slash is dropped because joining an absolute path would discard home. With home
        // /home/user, "$HOME/Photos" gives /home/user/Photos.
        return home / fs::path(inner.substr(1));
    }
    if (!startsWith(inner, "/")) return std::nullopt;
    return fs::path(inner);
}

}  // namespace

std::optional<fs::path> picturesDirIn(std::string_view userDirsText, const fs::path& home) {
    // A later entry that readEntry rejects leaves an earlier good one in place.
    std::optional<fs::path> found;
    for (const std::string& raw : split(userDirsText, "\n")) {
        const std::string_view line = trim(raw);
        if (!startsWith(line, kKey)) continue;
        // As with the shell that reads this file, the last entry wins.
        if (auto entry = readEntry(trim(line.substr(kKey.size())), home)) found = std::move(entry);
    }
    return found;
}

fs::path picturesFolder(const fs::path& home, const fs::path& configHome) {
    const fs::path userDirs = configHome / "user-dirs.dirs";
    if (files::exists(userDirs))
        if (auto text = files::readText(userDirs))
            if (auto dir = picturesDirIn(*text, home)) return *dir;
    return home / "Pictures";
}

bool isInside(const fs::path& file, const fs::path& folder) {
    std::error_code error;
    // weakly_canonical accepts a path whose last parts do not exist yet, so the file need not be
    // there.
    const fs::path target = fs::weakly_canonical(file, error);
    if (error) return false;
    const fs::path base = fs::weakly_canonical(folder, error);
    if (error) return false;
    // Compares whole path components, not characters: /a/Pictures2/x.png is not inside
    // /a/Pictures. The folder must be used up and something must remain of the target, so a folder
    // is not inside itself.
    auto [baseEnd, targetAt] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    return baseEnd == base.end() && targetAt != target.end();
}

std::optional<fs::path> copyWithUniqueName(const fs::path& picture, const fs::path& folder,
                                           const std::string& stem) {
    if (!files::createDirectories(folder)) return std::nullopt;
    for (int n = 1; n <= kMaxNameTries; ++n) {
        const fs::path target = folder / (n == 1 ? stem + ".png" : str(stem, " (", n, ").png"));
        std::error_code error;
        // copy_file without overwrite fails on an existing name, so two copies never share one.
        if (fs::copy_file(picture, target, fs::copy_options::none, error)) return target;
        // Only a taken name is worth another try. Other errors, such as a full disk, end the loop
        // with a log line.
        if (error == std::errc::file_exists) continue;
        log::warn(str("pictures: copying ", picture.string(), " to ", target.string(),
                      " failed: ", error.message()));
        return std::nullopt;
    }
    log::warn(str("pictures: no free name for ", stem, " in ", folder.string()));
    return std::nullopt;
}

}  // namespace atelier
