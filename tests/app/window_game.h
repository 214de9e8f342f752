// The whole game in a hidden SDL window on its own scene, for input that must go the player's way:
// SDL events pushed into the window's queue and translated by the desktop backend. Without a
// display it uses SDL's offscreen driver. The wall clock is fake and moves only when a test moves it.
// The game's stores start over for the run, as the program's run starts them (game_run.h).
#pragma once
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/game_types/game_run.h"
#include "app/game_types/game_types.h"
#include "catalogue/main_class.h"
#include "engine/assets/asset_library.h"
#include "engine/bridge/recording_bridge.h"
#include "engine/core/date_time.h"
#include "engine/io/paths.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_registry.h"
#include "engine/scenefile/scene_file.h"
#include "platform/headless/object_points.h"
#include "platform/sdl/sdl_platform.h"
#include "support/hidden_window.h"
#include "support/temp_dir.h"

namespace atelier::testing {

class WindowGame {
public:
    static constexpr ScreenSize kSize{960, 540};

    WindowGame() : data_("atelier-window-game") {
        useOffscreenWithoutDisplay();
        platform_ = SdlPlatform::create(hiddenTestWindow(kSize), &error_);
        if (!platform_) return;
        platform_->useFixedFrameTime(1.0 / 60.0);
        assets_ = std::make_unique<AssetLibrary>(sourceDir() / "assets" / "Resources");
        engine_ = std::make_unique<Engine>(*platform_, clock_,
                                           resolvePaths({sourceDir() / "assets", data_.path()}));
        engine_->setAssets(assets_.get());
        engine_->setBridge(&bridge_);
        engine_->setTargetFrameRate(0);
        registerEngineTypes();
        registerGameTypes(TypeRegistry::global());
        run_.start(*engine_);
        loaded_ = loadSceneFile(*engine_, sourceDir() / "assets/Scenes/Main.scene.xml");
    }
    ~WindowGame() {
        engine_.reset();
        assets_.reset();
    }

    bool ready() const { return loaded_; }
    const std::string& error() const { return error_; }
    Engine& engine() { return *engine_; }
    SdlPlatform& platform() { return *platform_; }
    Scene& scene() { return engine_->scene(); }
    FakeClock& clock() { return clock_; }
    RecordingBridge& bridge() { return bridge_; }
    AssetLibrary& assets() { return *assets_; }
    MainClass& controller() { return *findMainClass(scene()); }
    SceneObject& object(const std::string& name) { return *scene().findIncludingInactive(name); }

    void runFrames(int count) {
        for (int i = 0; i < count; ++i)
            engine_->runFrame();
    }
    // The start-up done and the intro gone, as its leave animation ends.
    bool startOnDressUp() {
        for (int i = 0; i < 300 && controller().isIncialSetItem; ++i)
            engine_->runFrame();
        object("Camera intro").setActive(false);
        runFrames(2);
        return !controller().isIncialSetItem;
    }

    // Where the named object shows, in the window's pixels (origin at the bottom left).
    Vec2 pointOf(const std::string& name) { return *screenPointOfObject(scene(), name); }

    // SDL events, each queued for the next frame; points are in the game's pixels.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static void mouseButton(Vec2 at, Uint8 button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = int(at.x);
        e.button.y = kSize.height - 1 - int(at.y);
        push(e);
    }
    static void mouseMotion(Vec2 at) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = int(at.x);
        e.motion.y = kSize.height - 1 - int(at.y);
        push(e);
    }
    static void wheel(int notches) { wheel(notches, float(notches)); }
    // A trackpad's fine scrolling: `precise` steps that add up to notches.
    static void wheel(int notches, float precise) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        e.wheel.preciseY = precise;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        push(e);
    }
    static void key(SDL_Keycode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = code;
        push(e);
    }
    // A click whose press and release both come before the next frame.
    void quickClick(Vec2 at, Uint8 button = SDL_BUTTON_LEFT) {
        mouseButton(at, button, true);
        mouseButton(at, button, false);
        runFrames(1);
    }
    // Presses at `from`, moves to `from + by` over `frames` frames and releases there.
    void mouseDrag(Vec2 from, Vec2 by, Uint8 button, int frames = 5) {
        mouseMotion(from);
        mouseButton(from, button, true);
        runFrames(1);
        for (int i = 1; i <= frames; ++i) {
            mouseMotion(from + by * (float(i) / float(frames)));
            runFrames(1);
        }
        mouseButton(from + by, button, false);
        runFrames(1);
    }
    void pressKey(SDL_Keycode code) {
        key(code, true);
        runFrames(1);
        key(code, false);
        runFrames(1);
    }

private:
    TempDir data_;
    GameRun run_;  // ends after the engine, whose scene the stores point into
    std::string error_;
    std::unique_ptr<SdlPlatform> platform_;
    FakeClock clock_;
    RecordingBridge bridge_;
    std::unique_ptr<AssetLibrary> assets_;
    std::unique_ptr<Engine> engine_;
    bool loaded_ = false;
};

}  // namespace atelier::testing
