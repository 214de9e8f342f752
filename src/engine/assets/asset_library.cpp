/*
 * Turns library paths into decoded assets, with one cache in front of nearly every load. A typed
 * getter looks in the cache first, and on a miss its loader finds the file, decodes it, logs what
 * went wrong and hands the result to the cache. Textures, text and sound need no library to
 * decode, so worker threads run the same steps. Materials, sprites, controllers and templates ask
 * the library for what they refer to, so one load can start others before it ends. Template loads
 * also share the set of paths being built and the reads started ahead.
 */
#include "engine/assets/asset_library.h"

#include <algorithm>
#include <future>
#include <span>
#include <thread>
#include <type_traits>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/assets/asset_decoders.h"
#include "engine/assets/asset_files.h"
#include "engine/assets/font_file.h"
#include "engine/assets/library_load_context.h"
#include "engine/assets/material_file.h"
#include "engine/assets/model_import.h"
#include "engine/assets/sprite_file.h"
#include "engine/assets/text_asset.h"
#include "engine/assets/xml_data.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/io/worker_threads.h"
#include "engine/scene/audio.h"
#include "engine/scene/font_asset.h"
#include "engine/scene/material.h"
#include "engine/scene/mesh.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/texture.h"

namespace atelier {
namespace {

namespace fs = std::filesystem;
using Extensions = std::span<const std::string_view>;

// The order here is the order of the search, so "Wall" takes Wall.png even when Wall.jpg lies
// beside it. Extensions must be written in lower case: the path's ending is lowered before it is
// compared, the extension is not.
constexpr std::string_view textureExtensions[] = {".png", ".jpg", ".jpeg"};
constexpr std::string_view materialExtensions[] = {".mat.xml"};
constexpr std::string_view textExtensions[] = {".xml", ".txt", ".json", ".bytes"};
constexpr std::string_view fontExtensions[] = {".font.xml"};
constexpr std::string_view audioExtensions[] = {".wav"};
// The description comes before the pictures, so a .sprite.xml beside a picture of the same name
// decides how that sprite is cut.
constexpr std::string_view spriteExtensions[] = {".sprite.xml", ".png", ".jpg", ".jpeg"};
constexpr std::string_view clipExtensions[] = {".clip.xml"};
constexpr std::string_view controllerExtensions[] = {".controller.xml"};
// Model files come before fragments: where both Door.glb and Door.object.xml exist, "Door" gives
// the model.
constexpr std::string_view templateExtensions[] = {".glb", ".gltf", ".fbx", ".obj", ".dae", ".object.xml"};
constexpr std::string_view fragmentExtension = ".object.xml";

// Words a miss for the log without writing it, so that worker threads can pass it back. A path
// outside the library is told apart because no file was tried for it.
std::string missMessage(std::string_view kind, std::string_view path, Extensions extensions) {
    if (!isLibraryPath(path))
        return str("assets: no ", kind, " at '", path, "' (not a path inside the library)");
    return str("assets: no ", kind, " at '", path, "' (tried ", listExtensions(extensions), ")");
}

std::string unreadableMessage(std::string_view kind, const fs::path& file, std::string_view reason) {
    return str("assets: cannot read ", kind, " '", file.string(), "': ", reason);
}

// The name comes from the path asked for, not from the file on disk, so it keeps the caller's
// letter case.
struct Found {
    fs::path file;
    std::string name;
};

// The lookup for kinds that load through the library. It logs the miss itself, so callers return
// null without a second warning.
std::optional<Found> locate(const fs::path& root, std::string_view kind, std::string_view path,
                            Extensions extensions) {
    auto file = findAssetFile(root, path, extensions);
    if (!file) {
        log::warn(missMessage(kind, path, extensions));
        return std::nullopt;
    }
    return Found{*file, assetName(path, extensions)};
}

// Both ways to fail are already logged when this returns none. A caller that logged again would
// report one bad file twice.
std::optional<DataNode> readXmlFile(const fs::path& file, std::string_view kind) {
    auto text = files::readText(file);
    if (!text) return std::nullopt;  // the reason is logged by the file reader
    std::string error;
    auto root = parseXmlData(*text, file.filename().string(), &error);
    if (!root) log::warn(unreadableMessage(kind, file, error));
    return root;
}

// Textures, text assets and sound clips: one file, read whole and decoded without the library,
// so that asynchronous loads can run the same steps on a worker thread.
template <class T>
struct PlainKind;

// loadPlain picks the specialisation by asset type. A further kind needs the same three members:
// the word for messages, the extensions and a decode that returns null on failure.
template <>
struct PlainKind<Texture> {
    static constexpr std::string_view kind = "texture";
    static Extensions extensions() { return textureExtensions; }
    static std::shared_ptr<Texture> decode(std::string name, std::vector<std::uint8_t> bytes,
                                           std::string* error) {
        return decodeTexture(std::move(name), bytes, error);
    }
};

template <>
struct PlainKind<TextAsset> {
    static constexpr std::string_view kind = "text";
    static Extensions extensions() { return textExtensions; }
    // The error parameter is unnamed because this decode reports no reason; it is there so that
    // loadPlain can call each kind alike.
    static std::shared_ptr<TextAsset> decode(std::string name, std::vector<std::uint8_t> bytes,
                                             std::string*) {
        return makeTextAsset(std::move(name), std::move(bytes));
    }
};

template <>
struct PlainKind<AudioClip> {
    static constexpr std::string_view kind = "audio clip";
    static Extensions extensions() { return audioExtensions; }
    static std::shared_ptr<AudioClip> decode(std::string name, std::vector<std::uint8_t> bytes,
                                             std::string* error) {
        return decodeAudioClip(std::move(name), std::move(bytes), error);
    }
};

constexpr std::string_view kReliefSuffix = "_Normal";

// A picture's relief beside it: fabrics bring one, most pictures none, so a miss says nothing.
void attachRelief(const fs::path& root, std::string_view path, Texture& picture) {
    // A relief asked for by its own path gets no relief in turn, so "Silk_Normal" does not send a
    // search for "Silk_Normal_Normal".
    if (path.ends_with(kReliefSuffix)) return;
    const std::string reliefPath = str(path, kReliefSuffix);
    auto file = findAssetFile(root, reliefPath, textureExtensions);
    if (!file) return;
    auto bytes = files::readBytes(*file);
    if (!bytes) return;
    std::string error;
    // Decoding directly instead of through loadPlain keeps this to one level. A relief that does
    // not decode is logged and left null, while the picture itself still loads.
    picture.normalMap = decodeTexture(assetName(reliefPath, textureExtensions), *bytes, &error);
    if (!picture.normalMap) log::warn(unreadableMessage("texture", *file, error));
}

// `failure` receives the log line of a miss or a bad file (empty when the file reader already
// logged why it could not read).
template <class T>
std::shared_ptr<T> loadPlain(const fs::path& root, std::string_view path, std::string* failure) {
    using Kind = PlainKind<T>;
    // Works from its arguments alone and touches neither cache nor library members, which is what
    // lets worker threads call it.
    auto file = findAssetFile(root, path, Kind::extensions());
    if (!file) {
        *failure = missMessage(Kind::kind, path, Kind::extensions());
        return nullptr;
    }
    auto bytes = files::readBytes(*file);
    if (!bytes) return nullptr;
    std::string error;
    auto asset = Kind::decode(assetName(path, Kind::extensions()), std::move(*bytes), &error);
    if (!asset) *failure = unreadableMessage(Kind::kind, *file, error);
    // The compile-time test is needed because attachRelief takes a Texture and the call would not
    // compile for text or sound. The null test inside it keeps a failed decode from being
    // dereferenced.
    if constexpr (std::is_same_v<T, Texture>)
        if (asset) attachRelief(root, path, *asset);
    return asset;
}

// For callers on the library's own thread. An empty failure with a null asset means the file
// reader has already logged the reason.
template <class T>
std::shared_ptr<T> loadPlainLogged(const fs::path& root, std::string_view path) {
    std::string failure;
    auto asset = loadPlain<T>(root, path, &failure);
    if (!failure.empty()) log::warn(failure);
    return asset;
}

// A name given inside the file wins over the one taken from the path.
template <class T>
void nameIfUnnamed(T& asset, const std::string& name) {
    if (asset.name.empty()) asset.name = name;
}

// The comparison is exact, unlike file lookup: "builtin/quad" is not a built-in mesh and is
// searched for on disk.
bool isBuiltinMesh(std::string_view path) {
    return path == "Builtin/Quad" || path == "Builtin/Cube";
}

}  // namespace

// The cache is held by shared pointer because loadAsync also hands it to its requests.
AssetLibrary::AssetLibrary(std::filesystem::path root)
    : root_(std::move(root)), cache_(std::make_shared<AssetCache>()) {}

// Defined here, where ModelFile is a complete type, since the header only declares it. Destroying
// readingAhead_ waits for reads still running, because futures from std::async block in their
// destructor.
AssetLibrary::~AssetLibrary() = default;

// The load may call back into the library and fill other cache entries, so nothing found in the
// cache is held across it. T is part of the key: one path can hold a texture and a material side
// by side.
template <class T, class Load>
std::shared_ptr<T> AssetLibrary::cachedOrLoad(std::string_view path, Load load) {
    if (auto hit = cache_->find<T>(path)) return hit;
    std::shared_ptr<T> loaded = load();
    cache_->store(std::string(path), loaded);
    return loaded;
}

std::shared_ptr<Texture> AssetLibrary::texture(std::string_view path) {
    return cachedOrLoad<Texture>(path, [&] { return loadPlainLogged<Texture>(root_, path); });
}

std::shared_ptr<TextAsset> AssetLibrary::text(std::string_view path) {
    return cachedOrLoad<TextAsset>(path, [&] { return loadPlainLogged<TextAsset>(root_, path); });
}

std::shared_ptr<AudioClip> AssetLibrary::audioClip(std::string_view path) {
    return cachedOrLoad<AudioClip>(path, [&] { return loadPlainLogged<AudioClip>(root_, path); });
}

// Textures are fetched through texture(), so materials that name the same picture share one cached
// object.
std::shared_ptr<Material> AssetLibrary::parseMaterial(const DataNode& node, std::string* error) {
    return readMaterial(
        node, [this](std::string_view path) { return texture(path); }, error);
}

// Node is empty after either a missing or an unreadable file, both logged by then, so only a
// failed parse needs a warning here.
std::shared_ptr<Material> AssetLibrary::material(std::string_view path) {
    return cachedOrLoad<Material>(path, [&]() -> std::shared_ptr<Material> {
        auto found = locate(root_, "material", path, materialExtensions);
        auto node = found ? readXmlFile(found->file, "material") : std::nullopt;
        if (!node) return nullptr;
        std::string error;
        auto material = parseMaterial(*node, &error);
        if (!material) {
            log::warn(unreadableMessage("material", found->file, error));
            return nullptr;
        }
        if (material->name().empty()) material->setName(found->name);
        return material;
    });
}

// The last '@' splits the path: "Fonts/Name@ja" loads "Fonts/Name" through this same method, then
// asks for its "ja" form. The base is therefore cached under its own path and shared by its
// regional forms.
std::shared_ptr<FontAsset> AssetLibrary::font(std::string_view path) {
    if (const size_t at = path.rfind('@'); at != std::string_view::npos) {
        return cachedOrLoad<FontAsset>(path, [&]() -> std::shared_ptr<FontAsset> {
            auto base = font(path.substr(0, at));
            if (!base) return nullptr;
            auto regional = regionalFont(*base, std::string(path.substr(at + 1)));
            // With no regional form the base itself is cached under the "@" path too, so the next
            // request for that language does not try again.
            return regional ? regional : base;
        });
    }
    return cachedOrLoad<FontAsset>(path, [&] {
        std::string failure;
        auto font = readFontFile(root_, path, &failure);
        if (!failure.empty()) log::warn(failure);
        return font;
    });
}

std::shared_ptr<Sprite> AssetLibrary::sprite(std::string_view path) {
    return cachedOrLoad<Sprite>(path, [&]() -> std::shared_ptr<Sprite> {
        auto found = locate(root_, "sprite", path, spriteExtensions);
        if (!found) return nullptr;
        // The file found decides, not the path, which usually has no extension. Its name is
        // lowered because the lookup may have matched another letter case.
        if (!endsWith(toLower(found->file.filename().string()), ".sprite.xml")) {
            // Going through texture() makes the sprite share the cached picture, and leaves a
            // decode failure to be logged there.
            return wholeTextureSprite(texture(path));
        }
        auto node = readXmlFile(found->file, "sprite");
        if (!node) return nullptr;
        std::string error;
        auto sprite = readSprite(
            *node, [this](std::string_view texturePath) { return texture(texturePath); }, &error);
        if (!sprite) log::warn(unreadableMessage("sprite", found->file, error));
        return sprite;
    });
}

std::shared_ptr<AnimationClip> AssetLibrary::clip(std::string_view path) {
    return cachedOrLoad<AnimationClip>(path, [&]() -> std::shared_ptr<AnimationClip> {
        auto found = locate(root_, "clip", path, clipExtensions);
        auto node = found ? readXmlFile(found->file, "clip") : std::nullopt;
        if (!node) return nullptr;
        std::string error;
        auto clip = parseClip(*node, &error);
        if (!clip) {
            log::warn(unreadableMessage("clip", found->file, error));
            return nullptr;
        }
        nameIfUnnamed(*clip, found->name);
        return clip;
    });
}

// The parser reaches other assets through a context that refers to this library and lives only for
// this load. Assets the controller names can thus be loaded and cached before the controller
// itself is.
std::shared_ptr<AnimatorController> AssetLibrary::animatorController(std::string_view path) {
    return cachedOrLoad<AnimatorController>(path, [&]() -> std::shared_ptr<AnimatorController> {
        auto found = locate(root_, "animator controller", path, controllerExtensions);
        auto node = found ? readXmlFile(found->file, "animator controller") : std::nullopt;
        if (!node) return nullptr;
        std::string error;
        LibraryLoadContext context(*this);
        auto controller = parseAnimatorController(*node, context, &error);
        if (!controller) {
            log::warn(unreadableMessage("animator controller", found->file, error));
            return nullptr;
        }
        nameIfUnnamed(*controller, found->name);
        return controller;
    });
}

// Asking for a template ends its protection from releaseUnused(). The pin is dropped after the
// lookup, when the returned pointer already holds the object.
std::shared_ptr<const SceneObject> AssetLibrary::templateObject(std::string_view path) {
    auto found = cachedOrLoad<const SceneObject>(path, [&] { return loadTemplate(path, "template"); });
    if (auto kept = keptAhead_.find(path); kept != keptAhead_.end()) keptAhead_.erase(kept);
    return found;
}

std::shared_ptr<Mesh> AssetLibrary::mesh(std::string_view path) {
    return cachedOrLoad<Mesh>(path, [&]() -> std::shared_ptr<Mesh> {
        if (path == "Builtin/Quad") return std::make_shared<Mesh>(Mesh::quad());
        if (path == "Builtin/Cube") return std::make_shared<Mesh>(Mesh::cube());
        // The template is cached under the same path in its own kind, so a later templateObject()
        // reuses it. Passing "mesh" makes a miss say that no mesh was found. Calling cachedOrLoad
        // directly leaves a pin in keptAhead_ in place.
        auto model = cachedOrLoad<const SceneObject>(path, [&] { return loadTemplate(path, "mesh"); });
        if (!model) return nullptr;
        auto* renderer = model->getComponentInChildren<MeshRenderer>(true);
        if (!renderer || !renderer->mesh) {
            log::warn(str("assets: no mesh at '", path, "' (the template has none)"));
            return nullptr;
        }
        // The mesh is shared with the template's renderer, not copied, so a change to it shows in
        // both.
        return renderer->mesh;
    });
}

// The order matters: the built-in and self-reference tests come before any file is touched, and
// the path is marked as loading before anything is built, since building can come back here for
// nested templates.
std::shared_ptr<const SceneObject> AssetLibrary::loadTemplate(std::string_view path, std::string_view kind) {
    if (isBuiltinMesh(path)) {
        log::warn(str("assets: no ", kind, " at '", path, "' (a built-in mesh is no template)"));
        return nullptr;
    }
    if (templatesLoading_.contains(path)) {
        log::warn(str("assets: template '", path, "' contains itself; the inner copy is left out"));
        return nullptr;
    }
    auto found = locate(root_, kind, path, templateExtensions);
    if (!found) return nullptr;
    // The iterator stays valid while nested loads insert and erase other paths, because a std::set
    // does not move its elements.
    auto loading = templatesLoading_.emplace(path).first;
    std::string error;
    std::shared_ptr<const SceneObject> result;
    if (endsWith(toLower(found->file.filename().string()), fragmentExtension)) {
        result = buildFragment(found->file, &error);
    } else if (auto ahead = readingAhead_.find(path); ahead != readingAhead_.end()) {
        // Blocks until the worker has finished this file. A future gives its value once, so the
        // entry is erased at once, before the build can re-enter the library.
        std::unique_ptr<ModelFile> read = ahead->second.get();
        readingAhead_.erase(ahead);
        // A read made ahead discards its error text. When it gave nothing, the file is imported
        // again here to obtain the reason.
        result = read ? read->build(*this) : importModel(found->file, *this, &error);
    } else {
        result = importModel(found->file, *this, &error);
    }
    // Unmarked on success and failure alike; a path left in the set would be refused as containing
    // itself from then on.
    templatesLoading_.erase(loading);
    // An empty error with no result is not logged here, as when the fragment's XML reader has
    // already written its own warning.
    if (!result && !error.empty()) log::warn(unreadableMessage(kind, found->file, error));
    return result;
}

// Leaves the error empty when the XML could not be read, because readXmlFile has logged that; the
// other failures fill it for loadTemplate.
std::shared_ptr<const SceneObject> AssetLibrary::buildFragment(const std::filesystem::path& file,
                                                               std::string* error) {
    if (!fragmentBuilder_) {
        *error = "no builder for scene fragments is set";
        return nullptr;
    }
    auto root = readXmlFile(file, "template");
    if (!root) return nullptr;
    // The builder gets this library, so templates placed inside the fragment pass through the same
    // cache and the same self-reference test.
    auto built = fragmentBuilder_(*root, *this, error);
    if (!built && error->empty()) *error = "the fragment builder made nothing";
    return built;
}

// The pointer's type picks the kind in the cache, so adding a texture leaves a material under the
// same path alone. Getters look in the cache first, so an added asset hides a file of that path.
void AssetLibrary::add(std::string path, std::shared_ptr<Texture> texture) {
    cache_->store(std::move(path), std::move(texture));
}
void AssetLibrary::add(std::string path, std::shared_ptr<Material> material) {
    cache_->store(std::move(path), std::move(material));
}
void AssetLibrary::add(std::string path, std::shared_ptr<Sprite> sprite) {
    cache_->store(std::move(path), std::move(sprite));
}
void AssetLibrary::add(std::string path, std::shared_ptr<AnimationClip> clip) {
    cache_->store(std::move(path), std::move(clip));
}
void AssetLibrary::add(std::string path, std::shared_ptr<AnimatorController> controller) {
    cache_->store(std::move(path), std::move(controller));
}
void AssetLibrary::add(std::string path, std::shared_ptr<TextAsset> text) {
    cache_->store(std::move(path), std::move(text));
}
void AssetLibrary::add(std::string path, std::shared_ptr<AudioClip> clip) {
    cache_->store(std::move(path), std::move(clip));
}
void AssetLibrary::add(std::string path, std::shared_ptr<FontAsset> font) {
    cache_->store(std::move(path), std::move(font));
}
void AssetLibrary::add(std::string path, std::shared_ptr<Mesh> mesh) {
    cache_->store(std::move(path), std::move(mesh));
}
// Stored as const SceneObject, the exact type the template lookups ask the cache for.
void AssetLibrary::add(std::string path, std::shared_ptr<const SceneObject> templateObject) {
    cache_->store(std::move(path), std::move(templateObject));
}

// Templates pinned by readTemplatesAhead have a second holder in keptAhead_ and so count as in
// use.
int AssetLibrary::releaseUnused() {
    return cache_->releaseUnused();
}
size_t AssetLibrary::cachedCount() const {
    return cache_->size();
}

void AssetLibrary::prefetchTextures(const std::vector<std::string>& paths) {
    std::vector<std::string> wanted;
    // Repeats are dropped so that two workers do not decode the same picture. The search is
    // linear, which suits lists of dozens.
    for (const std::string& path : paths)
        if (!path.empty() && !cache_->find<Texture>(path) &&
            std::find(wanted.begin(), wanted.end(), path) == wanted.end())
            wanted.push_back(path);
    if (wanted.empty()) return;

    struct Slot {
        std::shared_ptr<Texture> texture;
        std::string failure;
    };
    // Sized before any thread starts and not resized after, so each worker writes to its own slots
    // without a lock.
    std::vector<Slot> slots(wanted.size());
    // hardware_concurrency() may return 0, which the clamp raises to 1. The early return above
    // keeps the upper bound at 1 or more, as std::clamp needs. With 8 cores and 3 pictures there
    // are 3 lanes.
    const size_t lanes = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, wanted.size());
    std::vector<std::future<void>> running;
    for (size_t lane = 0; lane < lanes; ++lane) {
        // The lane number is captured by value because the loop changes it; the rest is captured
        // by reference, which holds because the lanes are joined below. With 4 lanes and 10
        // pictures, lane 1 takes 1, 5 and 9.
        running.push_back(std::async(std::launch::async, [&, lane] {
            for (size_t i = lane; i < wanted.size(); i += lanes)
                slots[i].texture = loadPlain<Texture>(root_, wanted[i], &slots[i].failure);
        }));
    }
    // Every lane must end before the slots are read. get() also passes on an exception thrown in a
    // worker.
    for (auto& lane : running)
        lane.get();
    // Logging and storing happen on the calling thread, so the cache is not touched by the workers
    // and warnings come in the order asked for.
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (!slots[i].failure.empty()) log::warn(slots[i].failure);
        cache_->store(wanted[i], std::move(slots[i].texture));
    }
}

std::shared_ptr<Texture> AssetLibrary::readTexture(const std::filesystem::path& root, std::string_view path,
                                                   std::string* failure) {
    return loadPlain<Texture>(root, path, failure);
}

// Static and free of the cache, so font() and callers on other threads share one reading path. It
// returns the message instead of logging it.
std::shared_ptr<FontAsset> AssetLibrary::readFontFile(const std::filesystem::path& root,
                                                      std::string_view path, std::string* failure) {
    auto file = findAssetFile(root, path, fontExtensions);
    if (!file) {
        *failure = missMessage("font", path, fontExtensions);
        return nullptr;
    }
    auto text = files::readText(*file);
    if (!text) return nullptr;  // the reason is logged by the file reader
    std::string error;
    auto node = parseXmlData(*text, file->filename().string(), &error);
    // A failed parse leaves its reason in error and skips readFont, so both failures are reported
    // by the one message below.
    auto font = node ? readFont(*node, file->parent_path(), root, &error) : nullptr;
    if (!font) {
        *failure = unreadableMessage("font", *file, error);
        return nullptr;
    }
    nameIfUnnamed(*font, assetName(path, fontExtensions));
    return font;
}

// The same search loadTemplate makes, without a warning, a cache lookup or a read. Built-in meshes
// have no file and give none.
std::optional<std::filesystem::path> AssetLibrary::templateFile(const std::filesystem::path& root,
                                                                std::string_view path) {
    if (path.empty() || isBuiltinMesh(path)) return std::nullopt;
    return findAssetFile(root, path, templateExtensions);
}

// Files are read in parallel, but templates are built one after another on the calling thread,
// because building uses the library and its cache.
void AssetLibrary::prefetchTemplates(const std::vector<std::string>& paths) {
    struct Wanted {
        std::string path;
        fs::path file;
        std::unique_ptr<ModelFile> read;
    };
    std::vector<Wanted> wanted;
    for (const std::string& path : paths) {
        if (path.empty() || isBuiltinMesh(path) || cache_->find<const SceneObject>(path)) continue;
        if (std::any_of(wanted.begin(), wanted.end(), [&](const Wanted& w) { return w.path == path; }))
            continue;
        auto file = findAssetFile(root_, path, templateExtensions);
        // Missing files are passed over silently here; the warning comes when the template is
        // asked for.
        if (!file || endsWith(toLower(file->filename().string()), fragmentExtension)) continue;
        wanted.push_back({path, *file, nullptr});
    }
    if (wanted.size() < 2) return;  // one model reads as fast where it is asked for

    const size_t lanes = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, wanted.size());
    std::vector<std::future<void>> running;
    for (size_t lane = 0; lane < lanes; ++lane) {
        running.push_back(std::async(std::launch::async, [&, lane] {
            // Null is passed for the error because a file that fails is left out below and read
            // again on request, where the reason is logged.
            for (size_t i = lane; i < wanted.size(); i += lanes)
                wanted[i].read = ModelFile::read(wanted[i].file, nullptr);
        }));
    }
    for (auto& lane : running)
        lane.get();
    for (Wanted& w : wanted) {
        // A path already being built further up the call chain is skipped, since building it here
        // would nest it in itself.
        if (!w.read || templatesLoading_.contains(w.path)) continue;
        // Marked during the build for the same reason as in loadTemplate: a nested request for
        // this path must be refused, not recurse.
        auto loading = templatesLoading_.emplace(w.path).first;
        std::shared_ptr<const SceneObject> built = w.read->build(*this);
        templatesLoading_.erase(loading);
        cache_->store(w.path, std::move(built));
    }
}

void AssetLibrary::readTemplatesAhead(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (path.empty() || isBuiltinMesh(path) || readingAhead_.contains(path)) continue;
        if (auto cached = cache_->find<const SceneObject>(path)) {
            // Assigns over an older pin, so the one kept is the object the cache holds now.
            keptAhead_.insert_or_assign(path, std::move(cached));
            continue;
        }
        auto file = findAssetFile(root_, path, templateExtensions);
        if (!file || endsWith(toLower(file->filename().string()), fragmentExtension)) continue;
        // The file path is moved into the job by value because the thread outlives this call. The
        // future must be stored: a discarded one from std::async would wait for the read right
        // here. The entry stays until loadTemplate takes it under the same spelling of the path.
        readingAhead_.emplace(
            path, std::async(std::launch::async, [file = *file] { return ModelFile::read(file, nullptr); }));
    }
}

// An answer from the cache starts no thread. Otherwise this method neither logs nor stores the
// result; the request receives the outcome and the cache instead.
template <class T>
std::shared_ptr<AssetRequest<T>> AssetLibrary::loadAsync(std::string path) {
    if (auto hit = cache_->find<T>(path))
        return std::make_shared<AssetRequest<T>>(std::move(path), std::move(hit));
    // Shared by the job and the request, so it lives until both have let go, whichever ends first.
    auto outcome = std::make_shared<typename AssetRequest<T>::Outcome>();
    // Root and path are copied and the library is not captured, so the job can finish after the
    // library is gone.
    auto job = [outcome, root = root_, path] {
        outcome->asset = loadPlain<T>(root, path, &outcome->failure);
        // Set last, with release order: a thread that reads true with acquire order also sees the
        // asset and failure written before it.
        outcome->ready.store(true, std::memory_order_release);
    };
    if (!WorkerThreads::instance().launch(job)) job();  // no thread to be had: load now rather than never
    return std::make_shared<AssetRequest<T>>(std::move(path), std::move(outcome), cache_);
}

// The template's body is in this source file, so other files can link only to the types
// instantiated here. A further type needs a line here and a PlainKind of its own.
template std::shared_ptr<AssetRequest<TextAsset>> AssetLibrary::loadAsync<TextAsset>(std::string path);
template std::shared_ptr<AssetRequest<Texture>> AssetLibrary::loadAsync<Texture>(std::string path);
template std::shared_ptr<AssetRequest<AudioClip>> AssetLibrary::loadAsync<AudioClip>(std::string path);

}  // namespace atelier
