// From start to interactive: loading the game's scene against putting the saved outfit back, which
// takes one item per frame. Headless, and in a hidden window drawing every frame (offscreen when
// there is no display). The restore's frames, not the loading, should be most of the time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/game_types/game_types.h"
#include "catalogue/main_class.h"
#include "engine/assets/asset_library.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_registry.h"
#include "engine/scenefile/scene_file.h"
#include "platform/headless/headless_game.h"
#include "platform/sdl/sdl_platform.h"

namespace atelier {
namespace {

const std::filesystem::path kScene =
    std::filesystem::path(ATELIER_BENCH_SOURCE_DIR) / "assets/Scenes/Main.scene.xml";

void registerTypes() {
    registerEngineTypes();
    registerGameTypes(TypeRegistry::global());
}

bool restoring(Scene& scene) {
    MainClass* main = findMainClass(scene);
    return main && main->isIncialSetItem;
}

void StartupHeadless(benchmark::State& state) {
    log::setLevel(log::Level::Warn);
    int frames = 0;
    double loadSeconds = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        HeadlessOptions options;
        options.scene = kScene;
        options.registerTypes = registerTypes;
        HeadlessGame game(options);
        loadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        frames = 0;
        while (restoring(game.scene()) && frames < 600) {
            game.runFrames(1);
            ++frames;
        }
    }
    state.counters["load_ms"] = benchmark::Counter(loadSeconds * 1000 / double(state.iterations()));
    state.counters["restore_frames"] = frames;
}
BENCHMARK(StartupHeadless)->Unit(benchmark::kMillisecond)->Iterations(5);

void StartupWindow(benchmark::State& state) {
    log::setLevel(log::Level::Warn);
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "atelier-bench-startup";
    int frames = 0;
    double loadSeconds = 0;
    for (auto _ : state) {
        std::string error;
        WindowOptions window;
        window.hidden = true;
        window.vsync = false;
        auto platform = SdlPlatform::create(window, &error);
        if (!platform) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::filesystem::remove_all(data);  // every run is a first start, like the headless one
        const Paths paths = resolvePaths({.assets = std::nullopt, .dataDir = data});
        const auto begin = std::chrono::steady_clock::now();
        FakeClock clock(DateTime::fromLocal(2026, 1, 5, 12, 0, 0));
        AssetLibrary assets(paths.assets / "Resources");
        Engine engine(*platform, clock, paths);
        engine.setAssets(&assets);
        registerTypes();
        if (!loadSceneFile(engine, kScene)) {
            state.SkipWithError("the game's scene did not load");
            return;
        }
        loadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        frames = 0;
        while (restoring(engine.scene()) && frames < 600 && engine.runFrame())
            ++frames;
    }
    state.counters["load_ms"] = benchmark::Counter(loadSeconds * 1000 / double(state.iterations()));
    state.counters["restore_frames"] = frames;
}
BENCHMARK(StartupWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace atelier
