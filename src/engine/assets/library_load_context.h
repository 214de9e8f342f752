// LibraryLoadContext: the LoadContext of data files that the library reads on its own (animator
// controllers): assets come from the library, and there are no objects to refer to.
#pragma once
#include <memory>

#include "engine/scene/load_context.h"

namespace atelier {

class AssetLibrary;

class LibraryLoadContext final : public LoadContext {
public:
    explicit LibraryLoadContext(AssetLibrary& library);
    ~LibraryLoadContext() override;

    // Logged and answered with none: a library asset stands alone.
    void resolveObject(std::string reference, std::function<void(SceneObject*)> assign) override;
    SceneObject& current() override;  // a stand-in object that belongs to no file

    std::shared_ptr<Texture> texture(std::string_view path) override;
    std::shared_ptr<Material> material(std::string_view path) override;
    std::shared_ptr<Mesh> mesh(std::string_view path) override;
    std::shared_ptr<FontAsset> font(std::string_view path) override;
    std::shared_ptr<AnimationClip> clip(std::string_view path) override;
    std::shared_ptr<AnimatorController> animatorController(std::string_view path) override;
    std::shared_ptr<AudioClip> audioClip(std::string_view path) override;
    std::shared_ptr<Sprite> sprite(std::string_view path) override;
    void warn(std::string_view source, std::string_view message) override;

private:
    AssetLibrary& library_;
    std::unique_ptr<SceneObject> standIn_;
};

}  // namespace atelier
