// LoadContext: what a component's field reader may ask of the loader that builds it from data:
// object references resolved once every object of the file exists, assets by path, and
// messages that name the file and line.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace atelier {

class SceneObject;
class Texture;
class Material;
struct Mesh;
struct FontAsset;
class AnimationClip;
class AnimatorController;
class AudioClip;
struct Sprite;

class LoadContext {
public:
    virtual ~LoadContext() = default;

    // `reference` is a path of object names from the file's root ("INTRO 1/Camera intro") or "#id".
    // `assign` runs after the whole file is built, with the object or none (then a warning is logged).
    virtual void resolveObject(std::string reference, std::function<void(SceneObject*)> assign) = 0;
    // The object whose element is being read.
    virtual SceneObject& current() = 0;

    virtual std::shared_ptr<Texture> texture(std::string_view path) = 0;
    virtual std::shared_ptr<Material> material(std::string_view path) = 0;
    virtual std::shared_ptr<Mesh> mesh(std::string_view path) = 0;
    virtual std::shared_ptr<FontAsset> font(std::string_view path) = 0;
    virtual std::shared_ptr<AnimationClip> clip(std::string_view path) = 0;
    virtual std::shared_ptr<AnimatorController> animatorController(std::string_view path) = 0;
    virtual std::shared_ptr<AudioClip> audioClip(std::string_view path) = 0;
    virtual std::shared_ptr<Sprite> sprite(std::string_view path) = 0;

    virtual void warn(std::string_view source, std::string_view message) = 0;
};

}  // namespace atelier
