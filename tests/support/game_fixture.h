// The whole game headless, started as the program starts it: every game type registered, and the
// game's static stores started over for the run and bound to its engine (app/game_types/game_run.h),
// so that no test sees what an earlier game of the same process left behind. The stores start over
// again when the game ends.
//
//     auto game = startGame(data.path());           // the real scene on a folder kept for a restart
//     HeadlessOptions options = gameOptions(scene);  // a scene of a test's own; set what differs
//     options.screen = {1280, 720};
//     auto other = startGame(std::move(options));
#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "app/game_types/game_run.h"
#include "app/game_types/game_types.h"
#include "catalogue/main_class.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_registry.h"
#include "platform/headless/headless_game.h"
#include "support/temp_dir.h"

namespace atelier::testing {

inline std::filesystem::path mainScene() {
    return sourceDir() / "assets/Scenes/Main.scene.xml";
}

// The options of a game run on `scene`; the data folder is a temporary one unless a test sets it.
inline HeadlessOptions gameOptions(std::filesystem::path scene = mainScene()) {
    HeadlessOptions options;
    options.scene = std::move(scene);
    options.registerTypes = [] { registerGameTypes(TypeRegistry::global()); };
    options.startRun = startGameRun;
    options.endRun = endGameRun;
    return options;
}

inline std::unique_ptr<HeadlessGame> startGame(HeadlessOptions options) {
    return std::make_unique<HeadlessGame>(std::move(options));
}

// The real scene, on `dataDir` when given (a test keeps it for a second start), else on a
// temporary folder of the game's own.
inline std::unique_ptr<HeadlessGame> startGame(std::optional<std::filesystem::path> dataDir = std::nullopt) {
    HeadlessOptions options = gameOptions();
    options.dataDir = std::move(dataDir);
    return startGame(std::move(options));
}

inline MainClass& controller(HeadlessGame& game) {
    return *findMainClass(game.scene());
}

// Runs frames until the saved outfit is back on and the screen takes input.
inline bool runUntilInteractive(HeadlessGame& game) {
    return game.runUntil([&] { return findMainClass(game.scene()) && !controller(game).isIncialSetItem; },
                         300);
}

// As the intro's leave animation ends: its camera goes off and the dress-up screen is the one shown.
inline void leaveIntro(HeadlessGame& game) {
    if (SceneObject* intro = game.scene().findIncludingInactive("Camera intro")) intro->setActive(false);
}

}  // namespace atelier::testing
