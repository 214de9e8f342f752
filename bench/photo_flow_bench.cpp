// Photo mode in a hidden window (offscreen without a display): the frames of taking a picture
// against the plain frames of photo mode around them, in one run of the game's own scene.
// Goal: no frame from the shutter tap to the framed picture with its icons in, and none of
// closing the frame, takes more than twice the median plain frame; the label says whether a run
// met it.
//   plain_median_ms   median wall time of a frame in photo mode with nothing happening
//   plain_max_ms      the longest of those: what the machine itself adds (other processes)
//   flow_max_ms       the longest frame of the picture flows (every iteration takes a picture)
//   flow_over_median  flow_max_ms / plain_median_ms
//   flow_max_frame    where the longest flow frame fell: frames after the shutter's tap (the
//                     frame closes after 240 of them), so that a reader knows which step it was
//   peak_resident_mb  the process's peak resident memory at the end (run alone, the game's own
//                     through photo mode and three pictures), with the allocator set as the program
//                     sets it
// On a machine busy with other work plain frames spike too; read flow_max_ms against plain_max_ms.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_types/game_run.h"
#include "app/game_types/game_types.h"
#include "catalogue/main_class.h"
#include "engine/assets/asset_library.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_registry.h"
#include "engine/scenefile/scene_file.h"
#include "platform/desktop/process_memory.h"
#include "platform/headless/object_points.h"
#include "platform/sdl/sdl_platform.h"

namespace atelier {
namespace {

const std::filesystem::path kScene =
    std::filesystem::path(ATELIER_BENCH_SOURCE_DIR) / "assets/Scenes/Main.scene.xml";
constexpr int kPlainFrames = 120;
constexpr int kFlowFrames = 240;  // flash, capture, a second for the file, the frame and icons in
constexpr int kCloseFrames = 90;

void pushButton(Uint32 type, Vec2 at, int windowHeight) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = int(at.x);
    event.button.y = windowHeight - 1 - int(at.y);  // the engine's pixels count from the bottom
    SDL_PushEvent(&event);
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// The game's scene on the window, past the intro and its start-up, with photo mode on.
class PhotoModeWindow {
public:
    explicit PhotoModeWindow(benchmark::State& state) {
        log::setLevel(log::Level::Warn);
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions window;
        window.hidden = true;
        window.vsync = false;
        window.resizable = false;
        std::string error;
        platform_ = SdlPlatform::create(window, &error);
        if (!platform_) {
            state.SkipWithError(("no OpenGL 3.3 core context: " + error).c_str());
            return;
        }
        data_ =
            std::filesystem::temp_directory_path() / ("atelier-bench-photo-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data_);
        const Paths paths = resolvePaths({.assets = std::nullopt, .dataDir = data_});
        assets_ = std::make_unique<AssetLibrary>(paths.assets / "Resources");
        engine_ = std::make_unique<Engine>(*platform_, clock_, paths);
        engine_->setAssets(assets_.get());
        registerEngineTypes();
        registerGameTypes(TypeRegistry::global());
        startGameRun(*engine_);
        if (!loadSceneFile(*engine_, kScene)) {
            state.SkipWithError("the game's scene did not load");
            return;
        }
        for (int frame = 0; frame < 600 && restoring(); ++frame)
            engine_->runFrame();
        if (SceneObject* intro = engine_->scene().findIncludingInactive("Camera intro"))
            intro->setActive(false);
        run(30);
        if (!tap("ScreenShot")) {
            state.SkipWithError("no photo button to enter photo mode");
            return;
        }
        run(90);
        ready_ = true;
    }
    ~PhotoModeWindow() {
        engine_.reset();
        endGameRun();
        assets_.reset();
        platform_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
    }

    bool ready() const { return ready_; }

    // Presses on the named object in one frame and lets go in the next, as a quick click does.
    bool tap(const std::string& name) {
        const auto at = screenPointOfObject(engine_->scene(), name);
        if (!at) return false;
        const int height = engine_->screen().height;
        pushButton(SDL_MOUSEBUTTONDOWN, *at, height);
        engine_->runFrame();
        pushButton(SDL_MOUSEBUTTONUP, *at, height);
        return true;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i)
            engine_->runFrame();
    }
    // Wall times of `frames` frames, in milliseconds.
    std::vector<double> timed(int frames) {
        std::vector<double> times;
        for (int i = 0; i < frames; ++i) {
            const auto begin = std::chrono::steady_clock::now();
            engine_->runFrame();
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        }
        return times;
    }
    bool framed() {
        SceneObject* icons = engine_->scene().findIncludingInactive("Share IKONE");
        return icons && icons->activeSelf();
    }

private:
    bool restoring() {
        MainClass* main = findMainClass(engine_->scene());
        return main && main->isIncialSetItem;
    }

    FakeClock clock_{DateTime::fromLocal(2026, 1, 5, 12, 0, 0)};
    std::unique_ptr<SdlPlatform> platform_;
    std::filesystem::path data_;
    std::unique_ptr<AssetLibrary> assets_;
    std::unique_ptr<Engine> engine_;
    bool ready_ = false;
};

void PhotoFlowWindow(benchmark::State& state) {
    keepHeapCompact();
    PhotoModeWindow game(state);
    if (!game.ready()) return;
    std::vector<double> plain;
    double flowMax = 0;
    double flowMaxFrame = 0;
    double plainMax = 0;
    for (auto _ : state) {
        const std::vector<double> calm = game.timed(kPlainFrames);
        plain.insert(plain.end(), calm.begin(), calm.end());
        plainMax = std::max(plainMax, *std::max_element(calm.begin(), calm.end()));
        if (!game.tap("Interfejs splash ekran_3")) return state.SkipWithError("no shutter in photo mode");
        std::vector<double> flow = game.timed(kFlowFrames);
        if (!game.framed()) return state.SkipWithError("the framed picture did not come in");
        if (!game.tap("OkvirSlikeClose")) return state.SkipWithError("no close button on the frame");
        const std::vector<double> closing = game.timed(kCloseFrames);
        flow.insert(flow.end(), closing.begin(), closing.end());
        const auto longest = std::max_element(flow.begin(), flow.end());
        if (*longest > flowMax) {
            flowMax = *longest;
            flowMaxFrame = double(longest - flow.begin());
        }
    }
    const double plainMedian = median(plain);
    state.counters["plain_median_ms"] = plainMedian;
    state.counters["plain_max_ms"] = plainMax;
    state.counters["flow_max_ms"] = flowMax;
    state.counters["flow_max_frame"] = flowMaxFrame;
    state.counters["flow_over_median"] = plainMedian > 0 ? flowMax / plainMedian : 0;
    state.counters["peak_resident_mb"] = double(peakResidentKb().value_or(0)) / 1024;
    state.SetLabel(flowMax > 2 * plainMedian ? "goal missed: a flow frame over twice the median"
                                             : "goal met: every flow frame within twice the median");
}
BENCHMARK(PhotoFlowWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace atelier
