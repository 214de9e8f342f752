// The whole game headless for the fuzz targets that reach their parser through it.
#pragma once
#include <memory>

#include "app/game_types/game_run.h"
#include "app/game_types/game_types.h"
#include "engine/scene/type_registry.h"
#include "fuzz_support.h"
#include "platform/headless/headless_game.h"

namespace atelier::fuzz {

inline std::unique_ptr<HeadlessGame> startGame(const std::filesystem::path& scene,
                                               std::optional<std::filesystem::path> dataDir = {}) {
    HeadlessOptions options;
    options.scene = scene;
    options.dataDir = std::move(dataDir);
    options.assets = sourceDir() / "assets";
    options.registerTypes = [] { registerGameTypes(TypeRegistry::global()); };
    options.startRun = startGameRun;
    options.endRun = endGameRun;
    return std::make_unique<HeadlessGame>(options);
}

}  // namespace atelier::fuzz
