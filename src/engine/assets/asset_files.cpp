#include "engine/assets/asset_files.h"

#include <chrono>
#include <mutex>
#include <system_error>
#include <unordered_map>

#include "engine/core/text.h"

namespace atelier {
namespace {

namespace fs = std::filesystem;

bool isFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool hasExtension(std::string_view path, std::string_view extension) {
    return path.size() > extension.size() &&
           toLower(path.substr(path.size() - extension.size())) == extension;
}

// A folder's entries by their names in lower case; the first of names that differ only in case.
using NamesInFolder = std::unordered_map<std::string, fs::path>;

std::optional<NamesInFolder> listFolder(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) return std::nullopt;
    NamesInFolder names;
    for (const fs::directory_entry& entry : entries)
        names.emplace(toLower(entry.path().filename().string()), entry.path());
    return names;
}

// Listing a folder is most of the cost of a lookup that misses its exact spelling, and most
// lookups of a picture's relief miss; so each folder's names are kept while the folder's time
// stamp stays. A folder changed in the last seconds is listed afresh every time: its time stamp
// may not yet tell one change from the next.
class FolderListings {
public:
    std::optional<fs::path> find(const fs::path& folder, const std::string& lowerName) {
        std::error_code error;
        const fs::file_time_type written = fs::last_write_time(folder, error);
        if (error) return std::nullopt;
        const bool settled = fs::file_time_type::clock::now() - written > kSettled;
        std::lock_guard lock(mutex_);
        auto kept = folders_.find(folder.string());
        if (kept == folders_.end() || kept->second.written != written || !settled) {
            auto names = listFolder(folder);
            if (!names) return std::nullopt;
            kept = folders_.insert_or_assign(folder.string(), Listing{written, std::move(*names)}).first;
        }
        const auto entry = kept->second.names.find(lowerName);
        if (entry == kept->second.names.end()) return std::nullopt;
        return entry->second;
    }

private:
    static constexpr std::chrono::seconds kSettled{2};
    struct Listing {
        fs::file_time_type written;
        NamesInFolder names;
    };
    std::mutex mutex_;
    std::unordered_map<std::string, Listing> folders_;
};

// One folder entry whose name equals `name` in any letter case.
std::optional<fs::path> findEntry(const fs::path& folder, const std::string& name) {
    static FolderListings listings;
    return listings.find(folder, toLower(name));
}

std::optional<fs::path> findIgnoringCase(const fs::path& folder, std::string_view relative) {
    fs::path at = folder;
    for (const std::string& part : split(relative, "/")) {
        if (part.empty() || part == ".") continue;
        auto next = findEntry(at, part);
        if (!next) return std::nullopt;
        at = *next;
    }
    return isFile(at) ? std::optional<fs::path>(at) : std::nullopt;
}

std::string withSlashes(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

}  // namespace

bool isLibraryPath(std::string_view path) {
    const std::string normal = withSlashes(path);
    if (trim(normal).empty() || normal.front() == '/') return false;
    for (const std::string& part : split(normal, "/"))
        if (part == "..") return false;
    return true;
}

std::optional<fs::path> findFileIn(const fs::path& folder, std::string_view relative) {
    const std::string normal = withSlashes(relative);
    fs::path exact = folder / normal;
    if (isFile(exact)) return exact;
    return findIgnoringCase(folder, normal);
}

std::optional<fs::path> findAssetFile(const fs::path& root, std::string_view path,
                                      std::span<const std::string_view> extensions) {
    if (!isLibraryPath(path)) return std::nullopt;
    for (std::string_view extension : extensions) {
        if (hasExtension(path, extension)) return findFileIn(root, path);
    }
    for (std::string_view extension : extensions) {
        if (auto file = findFileIn(root, str(path, extension))) return file;
    }
    return std::nullopt;
}

std::string listExtensions(std::span<const std::string_view> extensions) {
    std::string out;
    for (std::string_view extension : extensions)
        out += str(out.empty() ? "" : ", ", extension);
    return out;
}

std::string assetName(std::string_view path, std::span<const std::string_view> extensions) {
    const std::string normal = withSlashes(path);
    std::string_view name = normal;
    if (auto slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    for (std::string_view extension : extensions) {
        if (hasExtension(name, extension)) return std::string(name.substr(0, name.size() - extension.size()));
    }
    return std::string(name);
}

}  // namespace atelier
