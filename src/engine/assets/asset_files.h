// Library paths into files. A library path names an asset below the root without its file
// extension ("GenTextures/Majica01"); each kind of asset tries its own extensions in order, or
// takes the path as given when it already ends in one of them. Folder and file names match
// without regard to letter case when the exact spelling is not there, as on the platforms the
// game's data was made for. Safe on any thread.
#pragma once
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace atelier {

// False for paths that are empty, absolute or climb out of the root with "..".
bool isLibraryPath(std::string_view path);

// The first existing file for `path` with one of `extensions` (".png"), or none.
std::optional<std::filesystem::path> findAssetFile(const std::filesystem::path& root, std::string_view path,
                                                   std::span<const std::string_view> extensions);

// ".png, .jpg, .jpeg": what was tried, for the message of a miss.
std::string listExtensions(std::span<const std::string_view> extensions);

// The asset's own name: the last part of the path without a kind extension ("Majica01").
std::string assetName(std::string_view path, std::span<const std::string_view> extensions);

// The existing file for a path relative to `folder`, with the same letter-case leniency.
std::optional<std::filesystem::path> findFileIn(const std::filesystem::path& folder,
                                                std::string_view relative);

}  // namespace atelier
