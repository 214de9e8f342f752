#include "photo/snapshot_files.h"

#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/files.h"

namespace atelier {
namespace {

// ".Screenshot" + digits + ".png.tmp" + anything: the temporary name of an atomic write of a picture.
bool isScreenshotTemporary(std::string_view name) {
    constexpr std::string_view head = ".Screenshot";
    constexpr std::string_view tail = ".png.tmp";
    if (!name.starts_with(head)) return false;
    name.remove_prefix(head.size());
    const size_t digits = name.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string_view::npos) return false;
    return name.substr(digits).starts_with(tail);
}

}  // namespace

std::filesystem::path screenshotPath(const std::filesystem::path& folder, int number) {
    return folder.string() + "/Screenshot" + std::to_string(number) + ".png";
}

int firstFreeScreenshotNumber(const std::filesystem::path& folder, int from) {
    int number = from;
    while (files::exists(screenshotPath(folder, number)))
        ++number;
    return number;
}

int removeLeftoverScreenshotTemporaries(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return 0;  // no folder yet: nothing was ever written there
    int removed = 0;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (!isScreenshotTemporary(name) || !entry.is_regular_file(error)) continue;
        if (std::filesystem::remove(entry.path(), error)) {
            ++removed;
        } else if (error) {
            log::warn(str("snimanje slike: could not remove the leftover ", entry.path().string(), ": ",
                          error.message()));
        }
    }
    if (removed > 0) log::info(str("snimanje slike: removed ", removed, " unfinished picture file(s)"));
    return removed;
}

}  // namespace atelier
