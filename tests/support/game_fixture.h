// The whole game headless: the real scene and content with every game type registered, on a data
// folder that a test can keep for a second start.
#pragma once
#include <filesystem>
#include <memory>

#include "app/game_types/game_types.h"
#include "catalogue/main_class.h"
#include "engine/scene/type_registry.h"
#include "platform/headless/headless_game.h"
#include "support/temp_dir.h"

namespace atelier::testing {

inline std::unique_ptr<HeadlessGame> startGame(const std::filesystem::path& dataDir) {
    HeadlessOptions options;
    options.scene = sourceDir() / "assets/Scenes/Main.scene.xml";
    options.dataDir = dataDir;
    options.registerTypes = [] { registerGameTypes(TypeRegistry::global()); };
    return std::make_unique<HeadlessGame>(options);
}

inline MainClass& controller(HeadlessGame& game) {
    return *findMainClass(game.scene());
}

// Runs frames until the saved outfit is back on and the screen takes input.
inline bool runUntilInteractive(HeadlessGame& game) {
    return game.runUntil([&] { return findMainClass(game.scene()) && !controller(game).isIncialSetItem; },
                         300);
}

}  // namespace atelier::testing
