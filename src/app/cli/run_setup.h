// What the headless and the window run share: the scene to start and the input script to play.
#pragma once
#include <filesystem>
#include <optional>
#include <vector>

#include "app/cli/options.h"
#include "engine/io/paths.h"
#include "platform/headless/script.h"

namespace atelier {

// --scene, else the demo scene of the assets folder.
std::filesystem::path startScene(const AppOptions& options, const Paths& paths);

// The parsed commands of a script file; none (logged with the file, and the line for a bad
// command) when it cannot be read or parsed.
std::optional<std::vector<ScriptCommand>> readScriptFile(const std::filesystem::path& file);

}  // namespace atelier
