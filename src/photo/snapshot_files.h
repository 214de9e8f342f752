// Where photo mode's pictures go: "Screenshot" + number + ".png" in the data folder. Pictures are
// never deleted, so every run starts at the lowest number that is not taken yet.
#pragma once
#include <filesystem>

namespace atelier {

std::filesystem::path screenshotPath(const std::filesystem::path& folder, int number);
// `from` when that name is free, otherwise the next free number after it.
int firstFreeScreenshotNumber(const std::filesystem::path& folder, int from);
// A picture is written into a hidden temporary file beside its name (".Screenshot3.png.tmp-..."),
// then renamed. A crash in between leaves that file; this removes such files, and only those,
// from the folder. Returns how many went.
int removeLeftoverScreenshotTemporaries(const std::filesystem::path& folder);

}  // namespace atelier
