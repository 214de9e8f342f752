// ObjectBuilder: turns the elements of a scene file or scene fragment into detached object trees.
//
//   <object name="Main Camera" id="cam" active="true" layer="0" position="0 0 -10" rotation="0 0 0"
//           scale="1 1 1" survivesSceneLoad="false">
//     <Camera projection="orthographic" orthographicSize="5"/>      a registered type by its name
//     <component type="MainClass" enabled="true">                     the same, spelled out
//       <field name="listSceneObject"><item ref="Doll/Slot0"/></field>
//     </component>
//     <object name="child"/>                                          children, in order
//     <instance template="FBX/1_GEO_Odeca_Majica01" position="0 0 0"/>  a copy of a library template
//   </object>
//
// Attributes of a component element are its fields; <field> children carry lists and long values;
// any other child element goes to the type's own element reader. Object references are paths of
// names from the file's top objects ("INTRO 1/Camera intro") or "#id", resolved once the whole file
// is built. Unknown types, fields and references are logged with the file and line, and skipped.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/data_node.h"
#include "engine/scene/load_context.h"

namespace atelier {

class AssetLibrary;
class SceneObject;

class ObjectBuilder final : public LoadContext {
public:
    explicit ObjectBuilder(AssetLibrary& assets);

    // One <object> element (or <instance>) into a detached tree.
    std::unique_ptr<SceneObject> build(const DataNode& node);
    // Registers the inline assets of an <assets> element with the library under their "path".
    void readAssets(const DataNode& node);
    // Reads the models that the instances in `node`'s tree name side by side, before building it.
    void prefetchTemplates(const DataNode& node);
    // Runs the deferred reference assignments against these top objects. False when any failed.
    bool resolve(const std::vector<SceneObject*>& tops);
    int problems() const { return problems_; }

    // LoadContext
    void resolveObject(std::string reference, std::function<void(SceneObject*)> assign) override;
    SceneObject& current() override { return *current_; }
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
    struct Pending {
        std::string reference;
        std::string source;
        std::function<void(SceneObject*)> assign;
    };
    void buildInto(SceneObject& object, const DataNode& node);
    void applyObjectAttributes(SceneObject& object, const DataNode& node);
    void addComponent(SceneObject& object, const DataNode& node, std::string_view type);
    SceneObject* lookup(const std::string& reference, const std::vector<SceneObject*>& tops) const;

    AssetLibrary& assets_;
    SceneObject* current_ = nullptr;
    std::string currentSource_;
    std::vector<Pending> pending_;
    std::unordered_map<std::string, SceneObject*> ids_;
    int problems_ = 0;
};

// A scene fragment file's root element (<object>) into a template; the library's fragment hook.
std::unique_ptr<SceneObject> buildFragment(const DataNode& root, AssetLibrary& assets, std::string* error);

}  // namespace atelier
