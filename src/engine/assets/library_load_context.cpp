/*
 * Serves a loader that runs outside a scene: asset lookups are forwarded to the library, object
 * references are answered with null at once, and the current object is a private one made on first
 * use. The library is held by reference, so it must outlive this context.
 */
#include "engine/assets/library_load_context.h"

#include "engine/assets/asset_library.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"

namespace atelier {

LibraryLoadContext::LibraryLoadContext(AssetLibrary& library) : library_(library) {}
// Defined here, where SceneObject is a complete type, because destroying standIn_ needs that.
LibraryLoadContext::~LibraryLoadContext() = default;

void LibraryLoadContext::resolveObject(std::string reference, std::function<void(SceneObject*)> assign) {
    log::warn(str("assets: '", reference, "' cannot be resolved: a library asset refers to no objects"));
    // The callback runs before this call returns. The check matters because calling an empty
    // std::function throws.
    if (assign) assign(nullptr);
}

SceneObject& LibraryLoadContext::current() {
    // Later calls return the same object, so the reference holds for as long as the context lives.
    if (!standIn_) standIn_ = std::make_unique<SceneObject>("Asset");
    return *standIn_;
}

std::shared_ptr<Texture> LibraryLoadContext::texture(std::string_view path) {
    return library_.texture(path);
}
std::shared_ptr<Material> LibraryLoadContext::material(std::string_view path) {
    return library_.material(path);
}
std::shared_ptr<Mesh> LibraryLoadContext::mesh(std::string_view path) {
    return library_.mesh(path);
}
std::shared_ptr<FontAsset> LibraryLoadContext::font(std::string_view path) {
    return library_.font(path);
}
std::shared_ptr<AnimationClip> LibraryLoadContext::clip(std::string_view path) {
    return library_.clip(path);
}
std::shared_ptr<AnimatorController> LibraryLoadContext::animatorController(std::string_view path) {
    return library_.animatorController(path);
}
std::shared_ptr<AudioClip> LibraryLoadContext::audioClip(std::string_view path) {
    return library_.audioClip(path);
}
std::shared_ptr<Sprite> LibraryLoadContext::sprite(std::string_view path) {
    return library_.sprite(path);
}

void LibraryLoadContext::warn(std::string_view source, std::string_view message) {
    log::warn(str("assets: ", source, ": ", message));
}

}  // namespace atelier
