// The game in an SDL window on SDL's offscreen driver: the mouse wheel through SDL's own events
// into the item list.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <functional>
#include <memory>

#include "app/cli/run_app.h"
#include "browser/horizontal_multy_scroll.h"
#include "catalogue/main_class.h"
#include "engine/assets/asset_library.h"
#include "engine/core/date_time.h"
#include "engine/io/paths.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scenefile/scene_file.h"
#include "platform/sdl/sdl_platform.h"
#include "support/temp_dir.h"

namespace atelier::testing {
namespace {

void useOffscreenWithoutDisplay() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

// The game's own scene in a hidden window, stepped on the fixed frame time.
class GameWindow {
public:
    GameWindow() : data_("atelier-window") {
        useOffscreenWithoutDisplay();
        WindowOptions options;
        options.size = {960, 540};
        options.hidden = true;
        options.vsync = false;
        platform_ = SdlPlatform::create(options, &error_);
        if (!platform_) return;
        platform_->useFixedFrameTime(1.0 / 60.0);
        assets_ = std::make_unique<AssetLibrary>(sourceDir() / "assets" / "Resources");
        engine_ = std::make_unique<Engine>(*platform_, clock_,
                                           resolvePaths({sourceDir() / "assets", data_.path()}));
        engine_->setAssets(assets_.get());
        engine_->setTargetFrameRate(0);
        registerAppTypes();
        loaded_ = loadSceneFile(*engine_, sourceDir() / "assets/Scenes/Main.scene.xml");
    }
    ~GameWindow() {
        engine_.reset();
        assets_.reset();
    }

    bool ready() const { return loaded_; }
    const std::string& error() const { return error_; }
    Engine& engine() { return *engine_; }
    MainClass& main() { return *findMainClass(engine_->scene()); }
    HorizontalMultyScroll& list() { return *HorizontalMultyScroll::find(engine_->scene()); }
    float listY() { return list().object().localPosition().y; }

    void runFrames(int count) {
        for (int i = 0; i < count; ++i)
            engine_->runFrame();
    }
    bool runUntil(const std::function<bool()>& done, int most) {
        for (int i = 0; i < most; ++i) {
            engine_->runFrame();
            if (done()) return true;
        }
        return false;
    }
    // The dress-up screen with the intro gone and a category's list open.
    bool openList(int category) {
        if (!runUntil([&] { return findMainClass(engine_->scene()) && !main().isIncialSetItem; }, 400))
            return false;
        if (SceneObject* intro = engine_->scene().findIncludingInactive("Camera intro"))
            intro->setActive(false);
        main().startRoutine("UbaciKategoriju", main().UbaciKategoriju(category));
        return runUntil([&] { return main().isFreeToTapCategory; }, 400);
    }
    // Runs until the list has come to rest.
    void coast() {
        float last = listY();
        for (int i = 0; i < 600; ++i) {
            runFrames(1);
            if (std::abs(listY() - last) < 1e-6f) return;
            last = listY();
        }
    }

private:
    TempDir data_;
    std::string error_;
    std::unique_ptr<SdlPlatform> platform_;
    FakeClock clock_;
    std::unique_ptr<AssetLibrary> assets_;
    std::unique_ptr<Engine> engine_;
    bool loaded_ = false;
};

void pushWheel(int notches, float precise) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    event.wheel.preciseY = precise;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

constexpr int kAccessories = 4;

TEST(WindowWheel, ANotchOfTheMouseWheelGlidesTheListAThirdOfATile) {
    GameWindow window;
    ASSERT_TRUE(window.ready()) << window.error();
    ASSERT_TRUE(window.openList(kAccessories));
    const float pitch = window.list().pitch();
    const float start = window.listY();

    pushWheel(-1, -1);  // one notch towards the player: later items come into view
    window.runFrames(1);
    const float firstFrame = start - window.listY();
    window.coast();
    const float moved = start - window.listY();
    EXPECT_NEAR(moved, pitch / 3, pitch / 12);
    EXPECT_GT(firstFrame, 0);
    EXPECT_LT(firstFrame, moved / 4) << "the notch jumped instead of gliding";
}

TEST(WindowWheel, FineTrackpadStepsWorthANotchGoAsFarAsTheNotch) {
    GameWindow window;
    ASSERT_TRUE(window.ready()) << window.error();
    ASSERT_TRUE(window.openList(kAccessories));
    const float pitch = window.list().pitch();
    const float start = window.listY();
    for (int i = 0; i < 10; ++i) {
        pushWheel(0, -0.1f);
        window.runFrames(1);
    }
    window.coast();
    EXPECT_NEAR(start - window.listY(), pitch / 3, pitch / 12);
}

}  // namespace
}  // namespace atelier::testing
