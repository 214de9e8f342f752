/*
 * Loads a scene from a file or from text and swaps it into the engine. The text is parsed and
 * checked first, then one builder makes the detached top objects and resolves their references,
 * and only then is the running scene cleared and the new roots added. Input that cannot be read or
 * parsed therefore leaves the running scene as it was.
 */
#include "engine/scenefile/scene_file.h"

#include "engine/anim/register_animation.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/xml_data.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/scene/engine.h"
#include "engine/scene/register_scene_types.h"
#include "engine/scene/type_registry.h"
#include "engine/scenefile/object_builder.h"

namespace atelier {

void registerEngineTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    registerSceneTypes(TypeRegistry::global());
    registerAnimationTypes(TypeRegistry::global());
}

bool loadSceneText(Engine& engine, std::string_view xml, const std::string& sourceName) {
    registerEngineTypes();
    std::string error;
    auto root = parseXmlData(xml, sourceName, &error);
    if (!root) {
        log::error(str("scene ", sourceName, ": ", error));
        return false;
    }
    if (root->name != "scene") {
        log::error(str("scene ", sourceName, ": the root element is <", root->name, ">, not <scene>"));
        return false;
    }
    AssetLibrary& assets = engine.assets();
    // Must come before templates are requested, as the library uses this hook to build those
    // stored as scene fragments.
    assets.setFragmentBuilder(buildFragment);
    ObjectBuilder builder(assets);
    std::vector<std::unique_ptr<SceneObject>> tops;
    builder.prefetchTemplates(*root);
    // Document order matters: an <assets> section has to stand above the objects that use its
    // entries.
    for (const DataNode& child : root->children) {
        if (child.name == "assets") {
            builder.readAssets(child);
        } else if (child.name == "object" || child.name == "instance") {
            if (auto tree = builder.build(child)) tops.push_back(std::move(tree));
        } else {
            builder.warn(child.source, str("unknown element <", child.name, "> in a scene"));
        }
    }
    // Plain pointers survive the later move of tops, because moving a unique_ptr does not move the
    // object it owns. Their count is also what the log reports once tops has been handed over.
    std::vector<SceneObject*> raw;
    for (auto& t : tops)
        raw.push_back(t.get());
    // The result is not needed: failed references are already logged and counted, and the scene
    // loads without them.
    builder.resolve(raw);
    engine.scene().clearForLoad();
    engine.scene().addRoots(std::move(tops));
    log::info(
        str("scene ", sourceName, ": ", raw.size(), " top objects",
            builder.problems() ? str(", ", builder.problems(), " problems (see above)") : std::string()));
    return true;
}

bool loadSceneFile(Engine& engine, const std::filesystem::path& file) {
    auto text = files::readText(file);
    if (!text) {
        log::error(str("scene ", file.string(), ": cannot be read"));
        return false;
    }
    // Messages carry only the file name, so "scenes/intro.xml" is logged as "intro.xml".
    return loadSceneText(engine, *text, file.filename().string());
}

}  // namespace atelier
