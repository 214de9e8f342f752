/*
 * Settles the asset and data folders by trying sources in a fixed order and taking the first that
 * yields a path. The choose functions may return relative paths; resolvePaths makes them absolute,
 * creates the data folder and logs the outcome.
 */
#include "engine/io/paths.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/files.h"

namespace atelier {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> environmentPath(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return fs::path(value);
}

// When the current folder cannot be determined, the path stays as given rather than being lost.
fs::path absoluteOrAsGiven(const fs::path& path) {
    std::error_code error;
    fs::path result = fs::absolute(path, error);
    return error ? path : result;
}

// An installed program finds its data at the same place relative to itself wherever the tree was
// installed or unpacked (bin/atelier and share/atelier).
std::optional<fs::path> assetsBesideProgram() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    // If the macro were "../share/atelier", a program at /opt/x/bin/atelier would get
    // /opt/x/share/atelier; normalising removes the ".." from the text without touching the disk.
    const fs::path assets = (program.parent_path() / ATELIER_ASSETS_BESIDE_PROGRAM).lexically_normal();
    // Without this check a program run from its build folder would stop here and never reach the
    // built-in default.
    if (!fs::is_directory(assets / "Resources", error)) return std::nullopt;
    return assets;
}

fs::path chooseAssets(const PathOptions& options) {
    if (options.assets) return *options.assets;
    // The order of the names is their priority: the first one set to a non-empty value wins.
    for (const char* name : {"ATELIER_ASSETS_DIR", "ATELIER_ASSETS"})
        if (auto fromEnvironment = environmentPath(name)) return *fromEnvironment;
    if (auto installed = assetsBesideProgram()) return *installed;
    return ATELIER_DEFAULT_ASSETS_DIR;
}

fs::path chooseDataDir(const PathOptions& options) {
    if (options.dataDir) return *options.dataDir;
    if (auto fromEnvironment = environmentPath("ATELIER_DATA_DIR")) return *fromEnvironment;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (auto xdg = environmentPath("XDG_DATA_HOME"); xdg && xdg->is_absolute()) return *xdg / "atelier";
    if (auto home = environmentPath("HOME")) return *home / ".local" / "share" / "atelier";
    log::warn("paths: neither XDG_DATA_HOME nor HOME is set; keeping data in ./atelier-data");
    // Relative here; resolvePaths anchors it to the current folder.
    return "atelier-data";
}

}  // namespace

Paths resolvePaths(const PathOptions& options) {
    Paths paths;
    paths.assets = absoluteOrAsGiven(chooseAssets(options));
    paths.streamingAssets = paths.assets / "StreamingAssets";
    paths.persistentData = absoluteOrAsGiven(chooseDataDir(options));
    files::createDirectories(paths.persistentData);  // logs the reason when it fails
    log::info(str("paths: assets '", paths.assets.string(), "', data '", paths.persistentData.string(), "'"));
    return paths;
}

}  // namespace atelier
