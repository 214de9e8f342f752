// The game in a 1920x1080 window for the benchmarks that time frames: its own scene and content
// from the source tree, a fresh data folder (a first start), a script of input played on frames,
// the device cameras listed as the program lists them, every frame drawn and presented. Shown
// when there is a display (the benchmark script runs under a virtual X server), else drawn on
// SDL's offscreen driver.
//
//     GameWindow game(state, kMainScene);
//     if (!game.ready()) return;
//     game.play("wait 60\ntap \"Interfejs splash ekran_1\"\nwait 120\n");
//     game.unpaced();   // frames as fast as they go, each still 1/60 s of game time
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/game_types/game_run.h"
#include "app/game_types/game_types.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/scene_preload.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_registry.h"
#include "engine/scenefile/scene_file.h"
#include "platform/desktop/gst_camera_feeds.h"
#include "platform/headless/script.h"
#include "platform/headless/script_player.h"
#include "platform/headless/scripted_input.h"
#include "platform/sdl/sdl_platform.h"

namespace atelier::bench {

constexpr ScreenSize kBenchScreen{1920, 1080};

inline std::filesystem::path sourcePath(const std::string& relative) {
    return std::filesystem::path(ATELIER_BENCH_SOURCE_DIR) / relative;
}

inline bool hasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

inline WindowOptions benchWindowOptions() {
    if (!hasDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions options;
    options.title = "Atelier bench";
    options.size = kBenchScreen;
    options.hidden = !hasDisplay();
    options.resizable = false;
    options.vsync = false;
    return options;
}

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

class GameWindow {
public:
    GameWindow(benchmark::State& state, const std::filesystem::path& scene) {
        log::setLevel(log::Level::Error);
        const auto begin = std::chrono::steady_clock::now();
        data_ = std::filesystem::temp_directory_path() / ("atelier-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data_);
        const Paths paths = resolvePaths({.assets = sourcePath("assets"), .dataDir = data_});
        // As the program does: the scene's pictures and models are read while the window opens.
        ScenePreload preload(scene, paths.assets / "Resources");
        // The device cameras, as the program has them (none on most machines).
        cameras_ = GstCameraFeeds::fromEnvironment();
        std::string error;
        platform_ = SdlPlatform::create(benchWindowOptions(), &error);
        const auto opened = std::chrono::steady_clock::now();
        openSeconds_ = std::chrono::duration<double>(opened - begin).count();
        if (!platform_) {
            state.SkipWithError(("no OpenGL 3.3 core context: " + error).c_str());
            return;
        }
        platform_->setCameraFeeds(cameras_.get());
        platform_->useFixedFrameTime(1.0 / 60);
        clock_.set(DateTime::fromLocal(2026, 1, 5, 12, 0, 0));
        assets_ = std::make_unique<AssetLibrary>(paths.assets / "Resources");
        engine_ = std::make_unique<Engine>(*platform_, clock_, paths);
        engine_->setAssets(assets_.get());
        engine_->setInputHook([this](InputState& input) { scripted_.apply(input, engine_->deltaTime()); });
        registerEngineTypes();
        registerGameTypes(TypeRegistry::global());
        startGameRun(*engine_);
        preload.finish(*assets_);
        if (!loadSceneFile(*engine_, scene)) {
            state.SkipWithError(("the scene did not load: " + scene.string()).c_str());
            engine_.reset();
        }
        loadSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
    }
    ~GameWindow() {
        engine_.reset();
        endGameRun();
        assets_.reset();
        platform_.reset();
        cameras_.reset();
        std::filesystem::remove_all(data_);
    }
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    bool ready() const { return engine_ != nullptr; }
    Engine& engine() { return *engine_; }
    SdlPlatform& platform() { return *platform_; }
    // How long the constructor took to open the window, and then to load the scene.
    double openSeconds() const { return openSeconds_; }
    double loadSeconds() const { return loadSeconds_; }

    // Plays the script to its end, a frame at a time; false when it does not parse or stops.
    bool play(const std::string& script) {
        auto commands = parseScript(script, nullptr);
        if (!commands) return false;
        ScriptPlayer player(*engine_, scripted_, clock_, std::move(*commands), false);
        player.start();
        while (!player.finished() && !player.error()) {
            player.beforeFrame();
            if (!engine_->runFrame()) return false;
            player.afterFrame();
        }
        return !player.error();
    }

    // From now on frames are not held to the game's frame rate: a frame takes what it costs.
    void unpaced() { engine_->setTargetFrameRate(0); }

private:
    std::unique_ptr<GstCameraFeeds> cameras_;
    std::unique_ptr<SdlPlatform> platform_;
    double openSeconds_ = 0;
    double loadSeconds_ = 0;
    std::filesystem::path data_;
    OffsetClock clock_;
    std::unique_ptr<AssetLibrary> assets_;
    std::unique_ptr<Engine> engine_;
    ScriptedInput scripted_;
};

}  // namespace atelier::bench
