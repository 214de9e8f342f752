/*
 * Builds a hidden window, an asset library and an engine on top of each other, then loads scenes
 * into that engine and reads drawn frames back as images. Construction stops at the first step if
 * no window can be made, so callers check ready() before anything else. The engine uses the
 * platform and the assets without owning them, which fixes the order of teardown.
 */
#include "window_fixture.h"

#include "engine/io/paths.h"
#include "engine/scenefile/scene_file.h"

namespace atelier::testing {

WindowScene::WindowScene(ScreenSize size, std::filesystem::path assetsRoot, int samples)
    : data_("atelier-sdl") {
    useOffscreenWithoutDisplay();
    platform_ = SdlPlatform::create(hiddenTestWindow(size, samples), &error_);
    if (!platform_) return;
    if (assetsRoot.empty()) assetsRoot = sourceDir() / "assets" / "Resources";
    assets_ = std::make_unique<AssetLibrary>(assetsRoot);
    engine_ =
        std::make_unique<Engine>(*platform_, clock_, resolvePaths({sourceDir() / "assets", data_.path()}));
    engine_->setAssets(assets_.get());
    // Tests check what a frame shows, not how fast it came.
    engine_->setTargetFrameRate(0);
    registerEngineTypes();
}

WindowScene::~WindowScene() {
    // The engine goes first, as it holds a plain pointer to the assets and a reference to the
    // platform.
    engine_.reset();
    assets_.reset();
}

bool WindowScene::load(const std::filesystem::path& sceneFile) {
    return loadSceneFile(*engine_, sceneFile);
}

bool WindowScene::loadText(std::string_view sceneXml) {
    return loadSceneText(*engine_, sceneXml, "test scene");
}

Image WindowScene::frame() {
    Image picture;
    // The callback writes to a local by reference, so it has to run within the runFrame() below.
    // If the capture fails, the returned image stays empty.
    engine_->runAfterDraw([this, &picture] {
        if (auto captured = platform_->captureScreen()) picture = std::move(*captured);
    });
    engine_->runFrame();
    return picture;
}

std::filesystem::path sdlFixture(const std::string& name) {
    return sourceDir() / "tests" / "platform" / "sdl" / "fixtures" / name;
}

Rgb pixelAt(const Image& image, int x, int y) {
    const std::uint8_t* p = image.at(x, y);
    return {p[0], p[1], p[2]};
}

}  // namespace atelier::testing
