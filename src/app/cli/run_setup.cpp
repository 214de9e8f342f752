/*
 * Small steps both runs take before their game exists. A script failure is logged here and comes
 * back as an empty result, and the caller decides: the headless run stops, the window run plays on
 * without it.
 */
#include "app/cli/run_setup.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/files.h"

namespace atelier {

std::filesystem::path startScene(const AppOptions& options, const Paths& paths) {
    if (options.scene) return *options.scene;
    return paths.assets / "Scenes" / "Main.scene.xml";
}

std::optional<std::vector<ScriptCommand>> readScriptFile(const std::filesystem::path& file) {
    auto text = files::readText(file);
    if (!text) {
        log::error(str("script ", file.string(), ": cannot be read"));
        return std::nullopt;
    }
    ScriptError error;
    auto commands = parseScript(*text, &error);
    // The empty result falls through to the return below.
    if (!commands) log::error(str(file.string(), ": ", error.describe()));
    return commands;
}

}  // namespace atelier
