// Where photo mode's pictures go: "Screenshot" + number + ".png" in the data folder. Pictures are
// never deleted, so every run starts at the lowest number that is not taken yet. A picture is
// written atomically, so a crash while writing leaves only a temporary file, which the engine's
// start clears.
#pragma once
#include <filesystem>

namespace atelier {

std::filesystem::path screenshotPath(const std::filesystem::path& folder, int number);
// `from` when that name is free, otherwise the next free number after it.
int firstFreeScreenshotNumber(const std::filesystem::path& folder, int from);

}  // namespace atelier
