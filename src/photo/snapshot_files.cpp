/*
 * Builds numbered picture paths and finds a free number by probing upward from a start.
 */
#include "photo/snapshot_files.h"

#include <string>

#include "engine/io/files.h"

namespace atelier {

std::filesystem::path screenshotPath(const std::filesystem::path& folder, int number) {
    return folder.string() + "/Screenshot" + std::to_string(number) + ".png";
}

int firstFreeScreenshotNumber(const std::filesystem::path& folder, int from) {
    int number = from;
    // With 3 and 4 taken, from = 3 gives 5; numbers below from are not tried.
    while (files::exists(screenshotPath(folder, number)))
        ++number;
    return number;
}

}  // namespace atelier
