// AssetLibrary: the game's assets by path below one root folder (the game's is
// <assets>/Resources), asked for without the file extension, like a mobile engine's resources
// folder: "FBX/" + model for model templates, "GenTextures/" + name for textures,
// "XML/Language_en" for a language file.
//
// Each kind of asset tries its own files, in order (a path that already ends in one of them is
// taken as given):
//   texture             .png .jpg .jpeg; a picture "<path>_Normal" beside it becomes its relief
//                       (Texture::normalMap), loaded with it however it is loaded
//   material            .mat.xml                      see material_file.h
//   text                .xml .txt .json .bytes
//   font                .font.xml                     see font_file.h
//   audioClip           .wav
//   sprite              .sprite.xml, or a texture as a whole-texture sprite at 100 pixels a unit
//   clip                .clip.xml                     <clip>, see anim/animation_clip.h
//   animatorController  .controller.xml               <controller>, see anim/animator_controller.h
//   templateObject      .glb .gltf .fbx .obj .dae (see model_import.h), or .object.xml, a scene
//                       fragment built by the fragment builder
//   mesh                "Builtin/Quad", "Builtin/Cube", or the first mesh of a template
//
// Every asset is cached per kind and path: asking again gives the same object until
// releaseUnused() drops it. A path that names nothing of the kind asked for (a texture's path
// asked for as a material) gives none and one warning with the path and the files tried; a file
// that does not decode gives none and one warning with the file and the reason. Misses are not
// remembered, so an asset added or written later is found. Main thread only; loadAsync reads and
// decodes on a worker thread.
#pragma once
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_request.h"
#include "engine/scene/data_node.h"

namespace atelier {

class AnimationClip;
class AnimatorController;
class AssetCache;
class AudioClip;
class Material;
class ModelFile;
class SceneObject;
class Texture;
struct FontAsset;
struct Mesh;
struct Sprite;
struct TextAsset;

class AssetLibrary {
public:
    using FragmentBuilder = std::function<std::unique_ptr<SceneObject>(
        const DataNode& root, AssetLibrary& library, std::string* error)>;

    explicit AssetLibrary(std::filesystem::path root);
    ~AssetLibrary();
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

    const std::filesystem::path& root() const { return root_; }

    std::shared_ptr<Texture> texture(std::string_view path);
    std::shared_ptr<Material> material(std::string_view path);
    std::shared_ptr<TextAsset> text(std::string_view path);
    // "Fonts/Name@ja": the font with its regional faces in that language's shapes (font_file.h).
    std::shared_ptr<FontAsset> font(std::string_view path);
    std::shared_ptr<AudioClip> audioClip(std::string_view path);
    std::shared_ptr<Sprite> sprite(std::string_view path);
    std::shared_ptr<AnimationClip> clip(std::string_view path);
    std::shared_ptr<AnimatorController> animatorController(std::string_view path);
    std::shared_ptr<Mesh> mesh(std::string_view path);
    // A detached object tree (in no scene) that game code copies with Scene::instantiate.
    std::shared_ptr<const SceneObject> templateObject(std::string_view path);

    // An inline <material> element of a scene file; its texture paths are library paths.
    std::shared_ptr<Material> parseMaterial(const DataNode& node, std::string* error);

    // Scene fragments (".object.xml") are built by this; without one they count as missing.
    void setFragmentBuilder(FragmentBuilder builder) { fragmentBuilder_ = std::move(builder); }

    // Assets made at run time or defined inline in a scene file, found under `path` from now on
    // (replacing what the path held for that kind).
    void add(std::string path, std::shared_ptr<Texture> texture);
    void add(std::string path, std::shared_ptr<Material> material);
    void add(std::string path, std::shared_ptr<Sprite> sprite);
    void add(std::string path, std::shared_ptr<AnimationClip> clip);
    void add(std::string path, std::shared_ptr<AnimatorController> controller);
    void add(std::string path, std::shared_ptr<TextAsset> text);
    void add(std::string path, std::shared_ptr<AudioClip> clip);
    void add(std::string path, std::shared_ptr<FontAsset> font);
    void add(std::string path, std::shared_ptr<Mesh> mesh);
    void add(std::string path, std::shared_ptr<const SceneObject> templateObject);

    // Drops every cached asset that nothing outside the library holds any more; returns how many.
    // Renderers notice freed textures and meshes themselves.
    int releaseUnused();
    size_t cachedCount() const;

    // Decodes the textures that are not cached yet on every core and returns once all are in the
    // cache (misses are logged as texture() logs them): for loading a scene, whose materials name
    // dozens of pictures.
    void prefetchTextures(const std::vector<std::string>& paths);

    // Reads the model files among `paths` that are not cached yet on every core, then builds their
    // templates here, in order, into the cache: for a scene fragment that places several models.
    // Scene fragments among them, and files that do not read, are left to templateObject() (which
    // logs why).
    void prefetchTemplates(const std::vector<std::string>& paths);

    // Starts reading the model files among `paths` on worker threads and returns at once: a later
    // templateObject() of one of them waits for its read, if it is still running, instead of
    // reading the file itself. For models that will be asked for one at a time over the next
    // frames. A template already cached is kept (releaseUnused() leaves it) until it is asked for;
    // scene fragments are left out; a file that does not read is read again where it is asked for,
    // which logs why.
    void readTemplatesAhead(const std::vector<std::string>& paths);

    // A picture read and decoded as texture() would, with its relief, on any thread and without
    // a library; `failure` receives the log line of a miss or a bad file (none is written).
    static std::shared_ptr<Texture> readTexture(const std::filesystem::path& root, std::string_view path,
                                                std::string* failure);
    // A font read as font() would read one, on any thread and without a library; `failure`
    // receives the log line of a miss or a bad file (the font loader logs the faces it lacks).
    static std::shared_ptr<FontAsset> readFontFile(const std::filesystem::path& root, std::string_view path,
                                                   std::string* failure);
    // The file a template path names, if any.
    static std::optional<std::filesystem::path> templateFile(const std::filesystem::path& root,
                                                             std::string_view path);

    // Reads and decodes on a worker thread; defined for TextAsset, Texture and AudioClip. An asset
    // already cached answers at once.
    template <class T>
    std::shared_ptr<AssetRequest<T>> loadAsync(std::string path);

private:
    template <class T, class Load>
    std::shared_ptr<T> cachedOrLoad(std::string_view path, Load load);
    std::shared_ptr<const SceneObject> loadTemplate(std::string_view path, std::string_view kind);
    std::shared_ptr<const SceneObject> buildFragment(const std::filesystem::path& file, std::string* error);
    std::shared_ptr<Texture> loadTexture(std::string_view path);

    std::filesystem::path root_;
    std::shared_ptr<AssetCache> cache_;
    FragmentBuilder fragmentBuilder_;
    std::set<std::string, std::less<>> templatesLoading_;  // a fragment that names itself stops here
    std::map<std::string, std::future<std::unique_ptr<ModelFile>>, std::less<>> readingAhead_;
    std::map<std::string, std::shared_ptr<const SceneObject>, std::less<>> keptAhead_;
};

}  // namespace atelier
