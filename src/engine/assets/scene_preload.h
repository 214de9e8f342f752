// The pictures, fonts and models that a scene file will ask the library for, read and decoded on
// worker threads while the main thread does something else (the program opens its window
// meanwhile): the textures of the materials in its <assets>, the pictures that its components'
// "sprite" fields name, the fonts that their "font" fields (and fields ending in "Font") name, and
// the models that its instances place; also inside the scene fragments it places, and theirs.
//
//     ScenePreload preload(sceneFile, paths.assets / "Resources");
//     auto platform = SdlPlatform::create(...);   // meanwhile
//     AssetLibrary assets(paths.assets / "Resources");
//     preload.finish(assets);                     // then loadSceneFile finds them in the cache
//
// Nothing is logged on the workers: what does not read is left out, and the scene's own load then
// asks for it and logs the file and the reason as ever.
#pragma once
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace atelier {

class AssetLibrary;
class ModelFile;
class Texture;
struct FontAsset;

class ScenePreload {
public:
    ScenePreload(std::filesystem::path sceneFile, std::filesystem::path libraryRoot);
    ~ScenePreload();
    ScenePreload(const ScenePreload&) = delete;
    ScenePreload& operator=(const ScenePreload&) = delete;

    // Waits for the workers, then puts what they read into the library's cache (the models'
    // templates are built here). Once; later calls do nothing.
    void finish(AssetLibrary& library);

    struct Read {
        std::vector<std::pair<std::string, std::shared_ptr<Texture>>> textures;
        std::vector<std::pair<std::string, std::unique_ptr<ModelFile>>> models;
        std::vector<std::pair<std::string, std::shared_ptr<FontAsset>>> fonts;
    };

private:
    std::future<Read> running_;
};

}  // namespace atelier
