// Paths: the three folders the game reads and writes, settled once at start-up.
// The command line wins over the environment, the environment over the built-in defaults, so a
// test or a packaged build can move any of them without a rebuild.
#pragma once
#include <filesystem>
#include <optional>

namespace atelier {

struct Paths {
    std::filesystem::path assets;           // the asset library's root
    std::filesystem::path streamingAssets;  // <assets>/StreamingAssets: data files read by path or URL
    std::filesystem::path persistentData;  // saved outfit, snapshots, preferences, log; exists after start-up
};

// What the command line said (--assets, --data-dir); unset fields fall back to the environment.
struct PathOptions {
    std::optional<std::filesystem::path> assets;
    std::optional<std::filesystem::path> dataDir;
};

// assets: option, else $ATELIER_ASSETS_DIR, else $ATELIER_ASSETS, else the installed data beside
// the program (share/atelier next to its bin folder, when it has a Resources folder), else the
// source tree's assets folder (a program run from its build folder).
// persistentData: option, else $ATELIER_DATA_DIR, else $XDG_DATA_HOME/atelier, else
// $HOME/.local/share/atelier. The data folder is created when missing; when that fails a warning is
// logged and the path is still returned, so later writes fail (and log) one by one instead.
// Empty environment variables count as unset; relative paths are made absolute against the
// current folder at the time of the call.
Paths resolvePaths(const PathOptions& options = {});

}  // namespace atelier
