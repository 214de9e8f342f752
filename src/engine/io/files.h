// Files: whole-file reads and writes for data files, the saved outfit and snapshots.
// Nothing here throws: every failure logs a warning with the path and the system's reason and
// returns false or none, so a caller only decides what to use instead.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace atelier::files {

bool exists(const std::filesystem::path& path);  // a regular file (or a link to one); folders are not
bool isDirectory(const std::filesystem::path& path);
// True when the folder exists afterwards, also when it was already there.
bool createDirectories(const std::filesystem::path& path);

std::optional<std::string> readText(const std::filesystem::path& path);
// At most the first `maxBytes` bytes: a file that grew far past any sane size costs no more.
std::optional<std::string> readTextPrefix(const std::filesystem::path& path, size_t maxBytes);
std::optional<std::vector<std::uint8_t>> readBytes(const std::filesystem::path& path);

// Plain create-or-replace. A failure part way can leave a truncated file behind.
bool writeBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
bool writeText(const std::filesystem::path& path, std::string_view text);

// Replaces the file so that, even after a crash or a power cut, it holds either the old content or
// the new, never a mix: a temporary file in the same folder is written and flushed to disk, then
// renamed over the target, then the folder itself is flushed. On failure the old file is left as it
// was and the temporary file is removed. A failed flush of the folder after the rename is logged but
// counts as success, since the new content is already in place.
bool writeAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Removes, from `folder`, the temporary files that writeAtomically leaves behind when the process is
// killed part way: only names of its own form (".<target>.tmp-<pid>-<n>") whose process is gone, so
// a write in flight in another running game or in this process is never touched. Returns how
// many were removed; each is logged.
int removeStaleTemporaries(const std::filesystem::path& folder);

// The bytes of a text, for writeAtomically and other byte writers.
inline std::span<const std::uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace atelier::files
