// A hidden SDL window with the engine on it, for tests that draw through the real scene: load a
// scene file, run frames, read back what was drawn. Without a display it uses SDL's offscreen
// driver (Mesa through EGL), so it needs no X server; when no OpenGL context can be made, ready()
// is false and error() says why, and the tests fail with that message rather than skip.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/asset_library.h"
#include "engine/core/date_time.h"
#include "engine/image/image.h"
#include "engine/scene/engine.h"
#include "platform/sdl/sdl_platform.h"
#include "support/hidden_window.h"
#include "support/temp_dir.h"

namespace atelier::testing {

class WindowScene {
public:
    // Assets come from the game's library unless `assetsRoot` names another folder. `samples`:
    // the multisample buffer the window asks for (0: none).
    explicit WindowScene(ScreenSize size = {320, 240}, std::filesystem::path assetsRoot = {},
                         int samples = 4);
    ~WindowScene();

    bool ready() const { return platform_ != nullptr; }
    const std::string& error() const { return error_; }

    SdlPlatform& platform() { return *platform_; }
    Engine& engine() { return *engine_; }
    AssetLibrary& assets() { return *assets_; }

    bool load(const std::filesystem::path& sceneFile);
    bool loadText(std::string_view sceneXml);
    // Runs one frame and returns it as drawn (RGB, rows from the bottom).
    Image frame();

private:
    TempDir data_;
    std::string error_;
    std::unique_ptr<SdlPlatform> platform_;
    FakeClock clock_;
    std::unique_ptr<AssetLibrary> assets_;
    std::unique_ptr<Engine> engine_;
};

// The test folder's fixtures.
std::filesystem::path sdlFixture(const std::string& name);

// Pixel helpers: one pixel as (r, g, b), and how many pixels of a box satisfy a test.
struct Rgb {
    int r = 0, g = 0, b = 0;
};
Rgb pixelAt(const Image& image, int x, int y);
template <class Test>
int countPixels(const Image& image, int x0, int y0, int x1, int y1, Test test) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (test(pixelAt(image, x, y))) ++count;
    return count;
}

}  // namespace atelier::testing
