// The asset paths that scene files and scene fragments name under the folders this generator
// fills ("UI/ButtonRound", "Sounds/Click"): attribute values that start with one of the prefixes.
#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace atelier::artgen {

// Reads every .xml file below each folder (folders that do not exist are skipped; files that do
// not parse are logged and skipped).
std::set<std::string> sceneReferences(const std::vector<std::filesystem::path>& folders,
                                      const std::vector<std::string>& prefixes);

// The same for the text of one XML document.
std::set<std::string> referencesInXml(std::string_view xml, const std::vector<std::string>& prefixes);

}  // namespace atelier::artgen
