// The whole game headless for the fuzz targets that reach their parser through it.
#pragma once
#include <memory>

#include "engine/scene/type_registry.h"
#include "fuzz_support.h"
#include "platform/headless/headless_game.h"
#include "screen/game_types.h"

namespace atelier::fuzz {

inline std::unique_ptr<HeadlessGame> startGame(const std::filesystem::path& scene,
                                               std::optional<std::filesystem::path> dataDir = {}) {
    HeadlessOptions options;
    options.scene = scene;
    options.dataDir = std::move(dataDir);
    options.assets = sourceDir() / "assets";
    options.registerTypes = [] { registerGameTypes(TypeRegistry::global()); };
    return std::make_unique<HeadlessGame>(options);
}

}  // namespace atelier::fuzz
