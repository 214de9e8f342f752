#include "app/cli/run_window.h"

#include <functional>
#include <memory>
#include <optional>

#include "app/cli/run_app.h"
#include "app/cli/run_setup.h"
#include "app/game_types/game_run.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/scene_preload.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/image/image.h"
#include "engine/io/files.h"
#include "engine/scene/engine.h"
#include "engine/scenefile/scene_file.h"
#include "platform/desktop/desktop_activity.h"
#include "platform/desktop/gst_camera_feeds.h"
#include "platform/desktop/process_memory.h"
#include "platform/headless/headless_game.h"
#include "platform/headless/script_player.h"
#include "platform/headless/scripted_input.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/window_placement.h"

namespace atelier {
namespace {

// The window's size, place and full screen as the player left them, unless the command line says.
WindowOptions windowOptionsOf(const AppOptions& options, const Paths& paths,
                              const std::optional<WindowPlacement>& left) {
    WindowOptions window;
    window.size = {options.width, options.height};
    if (left && !options.sizeGiven) window.size = {left->width, left->height};
    if (left) {
        window.x = left->x;
        window.y = left->y;
    }
    window.fullscreen = options.fullscreen || (left && left->fullscreen);
    window.icon = paths.assets / "Resources" / "UI" / "AppIcon.png";
    if (options.quality == QualityMode::Low) window.samples = 0;
    return window;
}

// Runs for pictures and scripts neither follow nor change the player's own window, so that they
// give the same frames on every machine.
bool remembersWindow(const AppOptions& options) {
    return !options.screenshot && !options.script;
}

// The back key on the title screen: a dialog asks, and a script's run never waits for one.
std::function<bool()> quitQuestion(SdlPlatform& platform, bool scripted) {
    if (scripted) {
        return [] {
            log::info("quit: a script plays, so the game does not ask and stays");
            return false;
        };
    }
    return [&platform] { return platform.window().ask("Quit Atelier?", "Quit", "Play on").value_or(true); };
}

// Reads the frame as drawn, before it is shown, and writes it as PNG; `written` tells how it went.
void queueScreenshot(Engine& engine, const std::filesystem::path& path, bool& written) {
    engine.runAfterDraw([&engine, path, &written] {
        auto picture = engine.platform().captureScreen();
        if (!picture) {
            log::error(str("screenshot ", path.string(), ": no frame to capture"));
            return;
        }
        written = files::writeBytes(path, encodePng(*picture));
        if (written)
            log::info(
                str("screenshot ", picture->width, "x", picture->height, " written to ", path.string()));
    });
}

// The desktop's stand-in for the app's activity, the engine's native side for the run. The engine
// outlives it, so the engine gets its own empty bridge back before the activity goes.
class ActivityForRun {
public:
    ActivityForRun(Engine& engine, DesktopSettings settings)
        : engine_(engine), activity_(engine, std::move(settings)) {
        engine_.setBridge(&activity_);
    }
    ~ActivityForRun() { engine_.setBridge(nullptr); }
    ActivityForRun(const ActivityForRun&) = delete;
    ActivityForRun& operator=(const ActivityForRun&) = delete;

private:
    Engine& engine_;
    DesktopActivity activity_;
};

}  // namespace

int runWindow(const AppOptions& options, const Paths& paths) {
    std::optional<std::vector<ScriptCommand>> commands;
    if (options.script) {
        commands = readScriptFile(*options.script);
        if (!commands) log::warn("the game runs without its script");
    }
    const std::filesystem::path placementFile = paths.persistentData / "window.txt";
    std::string error;
    const auto left = remembersWindow(options) ? readWindowPlacement(placementFile) : std::nullopt;
    // The scene's pictures and models are read on other cores while the window opens.
    const std::filesystem::path scene = startScene(options, paths);
    ScenePreload preload(scene, paths.assets / "Resources");
    // The device cameras are listed on their own thread meanwhile; photo mode asks for them.
    const auto cameras = GstCameraFeeds::fromEnvironment();
    auto platform = SdlPlatform::create(windowOptionsOf(options, paths, left), &error);
    if (!platform) {
        log::error(str("no window: ", error, " (--headless runs without one)"));
        return 1;
    }
    platform->setQualityMode(options.quality);
    platform->audio();  // the sound device opens now rather than at the first sound
    // A script plays on frames: with the headless run's frame time it ends where it ends there.
    if (commands) platform->useFixedFrameTime(HeadlessOptions{}.frameTime);
    platform->setCameraFeeds(cameras.get());

    OffsetClock clock;
    AssetLibrary assets(paths.assets / "Resources");
    GameRun run;  // ends after the engine, whose scene the stores point into
    Engine engine(*platform, clock, paths);
    engine.setAssets(&assets);
    ScriptedInput scripted;
    // Scripted steps land on top of the player's own input, one frame's worth each frame.
    engine.setInputHook(
        [&scripted, &engine](InputState& input) { scripted.apply(input, engine.deltaTime()); });
    registerAppTypes();
    run.start(engine);
    preload.finish(assets);
    if (!loadSceneFile(engine, scene)) return 1;

    if (options.openLook) scripted.queue(ScriptedInput::dropFile(options.openLook->string()));
    std::optional<ScriptPlayer> player;
    if (commands) {
        player.emplace(engine, scripted, clock, std::move(*commands), false);
        player->start();  // a `clock` at the top applies now
    }
    // After the scene, so that what the activity sends at its start goes to the scene's objects;
    // after the script's start, so that it judges what fell due by the script's clock.
    DesktopSettings desktop = DesktopSettings::fromEnvironment();
    desktop.confirmQuit = quitQuestion(*platform, commands.has_value());
    ActivityForRun activity(engine, std::move(desktop));
    const int limit = options.frames.value_or(-1);
    bool screenshotWritten = false;
    for (int frame = 0; limit < 0 || frame < limit; ++frame) {
        if (player) player->beforeFrame();
        if (options.screenshot && frame + 1 == limit)
            queueScreenshot(engine, *options.screenshot, screenshotWritten);
        if (!engine.runFrame()) break;
        if (auto paused = platform->takePauseNotice()) engine.sendPause(*paused);
        if (player) player->afterFrame();
        if (player && player->quitRequested()) break;
    }
    const auto peakKb = peakResidentKb();
    log::info(str("window run ended after ", engine.frameCount(), " frames",
                  peakKb ? str(", peak resident memory ", *peakKb / 1024, " MB") : std::string()));
    if (remembersWindow(options)) writeWindowPlacement(placementFile, platform->window().placement());
    if (!options.screenshot || screenshotWritten) return 0;
    log::error(str("screenshot ", options.screenshot->string(), " not written"));
    return 1;
}

}  // namespace atelier
