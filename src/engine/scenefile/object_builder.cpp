/*
 * Walks a parsed element tree and turns it into detached objects with components, taking fields
 * from the type registry and templates and shared assets from the asset library. build creates or
 * clones one object, and buildInto goes through its children, sending object elements back to
 * build and the rest to addComponent. Object references met on the way are only queued, since
 * their target may not exist yet; resolve settles them against the finished top objects. One
 * builder has to serve a whole file, because ids, queued references and the problem count live in
 * it.
 */
#include "engine/scenefile/object_builder.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/assets/asset_library.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/field_codecs.h"
#include "engine/scene/material.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_registry.h"

namespace atelier {
namespace {

bool isObjectElement(const DataNode& node) {
    return node.name == "object" || node.name == "instance";
}

// A number wins over a name: "5" gives layer 5 without a name lookup, and other text goes to
// layerFromName, where a negative result means no such layer.
std::optional<int> parseLayer(std::string_view value) {
    if (auto number = parseInt(value)) return number;
    int named = layerFromName(value);
    if (named >= 0) return named;
    return std::nullopt;
}

}  // namespace

// The library is held by reference, so it must outlive the builder.
ObjectBuilder::ObjectBuilder(AssetLibrary& assets) : assets_(assets) {}

// An empty source falls back to the element buildInto last entered, so callers without a node at
// hand still get a location. The count feeds the summary of the scene load.
void ObjectBuilder::warn(std::string_view source, std::string_view message) {
    ++problems_;
    log::warn(str(source.empty() ? std::string_view(currentSource_) : source, ": ", message));
}

// An instance starts as a clone of its template, and the element's own attributes and children are
// then applied on top, so they override or extend the copy and leave the template alone. Null
// comes back only for a missing template, and then the element's children are not built either.
std::unique_ptr<SceneObject> ObjectBuilder::build(const DataNode& node) {
    std::unique_ptr<SceneObject> object;
    if (node.name == "instance") {
        std::string path = node.attributeOr("template", "");
        auto original = assets_.templateObject(path);
        if (!original) {
            warn(node.source, str("no template at '", path, "'"));
            return nullptr;
        }
        object = original->clone();
    } else {
        object = std::make_unique<SceneObject>(node.attributeOr("name", "New Object"));
    }
    buildInto(*object, node);
    return object;
}

void ObjectBuilder::applyObjectAttributes(SceneObject& object, const DataNode& node) {
    for (const auto& [key, value] : node.attributes) {
        bool ok = true;
        if (key == "name") {
            object.setName(value);
        } else if (key == "id") {
            // Ids are shared by all objects of this builder; when two objects carry the same id,
            // the later one takes it over.
            ids_[value] = &object;
        } else if (key == "active") {
            auto b = parseBool(value);
            ok = b.has_value();
            if (b) object.setActive(*b);
        } else if (key == "layer") {
            auto layer = parseLayer(value);
            ok = layer.has_value();
            if (layer) object.setLayer(*layer);
        } else if (key == "position" || key == "rotation" || key == "scale") {
            auto v = parseFloats(value);
            ok = v && v->size() == 3;
            // The empty branch keeps a failed parse away from the dereferences below. "0 0 -10"
            // has three numbers and is applied, while "0 0" leaves the transform untouched and
            // reaches the warning at the end of the loop.
            if (!ok) {
            } else if (key == "position") {
                object.setLocalPosition({(*v)[0], (*v)[1], (*v)[2]});
            } else if (key == "rotation") {
                object.setLocalEulerAngles({(*v)[0], (*v)[1], (*v)[2]});
            } else {
                object.setLocalScale({(*v)[0], (*v)[1], (*v)[2]});
            }
        } else if (key == "survivesSceneLoad") {
            auto b = parseBool(value);
            ok = b.has_value();
            // Only true acts here; false is accepted as a valid value but changes nothing.
            if (b && *b) object.markSurvivesSceneLoad();
        } else if (key != "template") {
            warn(node.source, str("unknown attribute '", key, "' of an object"));
            continue;
        }
        if (!ok) warn(node.source, str("bad value '", value, "' for '", key, "' of '", object.name(), "'"));
    }
}

// Attributes go first, so component readers that look at the object find its name, layer and
// placement already set. Children are then handled in document order.
void ObjectBuilder::buildInto(SceneObject& object, const DataNode& node) {
    applyObjectAttributes(object, node);
    for (const DataNode& child : node.children) {
        // Kept up to date per child because warn and resolveObject read it when they have no node
        // of their own.
        currentSource_ = child.source;
        if (isObjectElement(child)) {
            if (auto built = build(child)) object.adoptChild(std::move(built));
        } else if (child.name == "component") {
            addComponent(object, child, child.attributeOr("type", ""));
        } else {
            // Any other element name is taken as a component type, so <Camera> and <component
            // type="Camera"> end in the same call.
            addComponent(object, child, child.name);
        }
    }
}

void ObjectBuilder::addComponent(SceneObject& object, const DataNode& node, std::string_view type) {
    const TypeInfo* info = TypeRegistry::global().find(type);
    // Abstract types are registered without a factory and are reported like unknown ones. The
    // component's fields are skipped with it, but the object and its other children are still
    // built.
    if (!info || !info->create) {
        warn(node.source, str("unknown component type '", type, "' on '", object.name(), "'"));
        return;
    }
    auto component = info->create();
    // Taken before the move below empties the unique_ptr; the fields are set through it.
    Component* raw = component.get();
    // The component joins its object first, so that field readers may look at the object.
    object.addComponent(std::move(component));
    // Field readers reach the owning object through current(), so this must be set before the
    // first read.
    current_ = &object;
    for (const auto& [key, value] : node.attributes) {
        if (key == "type") continue;
        if (key == "enabled") {
            auto b = parseBool(value);
            if (b) raw->setEnabled(*b);
            if (!b) warn(node.source, str("bad value '", value, "' for 'enabled'"));
            continue;
        }
        const FieldEntry* field = info->findField(key);
        if (!field) {
            warn(node.source, str(type, " has no field '", key, "'"));
            continue;
        }
        // An attribute passes the whole component element as the node, whereas a <field> child
        // further down passes itself, which lets list readers find their items.
        if (!field->read(*raw, node, value, *this))
            warn(node.source, str("bad value '", value, "' for ", type, ".", key));
    }
    for (const DataNode& child : node.children) {
        if (child.name == "field") {
            std::string name = child.attributeOr("name", "");
            const FieldEntry* field = info->findField(name);
            if (!field) {
                warn(child.source, str(type, " has no field '", name, "'"));
                continue;
            }
            // The value attribute comes first, then ref, then the element's text: <field
            // name="target" ref="#cam"/> reads "#cam". For a list the items are in the child node,
            // which is passed along as well.
            std::string value = child.attributeOr("value", child.attributeOr("ref", child.text));
            if (!field->read(*raw, child, value, *this))
                warn(child.source, str("bad value for ", type, ".", name));
            continue;
        }
        if (!info->readElement || !info->readElement(*raw, child, *this))
            warn(child.source, str(type, " does not read <", child.name, ">"));
    }
}

// Assets are registered in document order, so a controller is parsed after the clips listed above
// it have been added. One that fails to parse is logged and skipped, and the others still load.
void ObjectBuilder::readAssets(const DataNode& node) {
    // The materials' pictures decode side by side first; parsing the materials then finds them.
    std::vector<std::string> pictures;
    for (const DataNode& child : node.children) {
        if (child.name != "material") continue;
        for (const DataNode& property : child.children)
            if (property.name == "texture") pictures.push_back(property.attributeOr("path", ""));
    }
    assets_.prefetchTextures(pictures);

    for (const DataNode& child : node.children) {
        // The library key is the path, or the name when no path is given.
        std::string path = child.attributeOr("path", child.attributeOr("name", ""));
        std::string error;
        if (child.name == "clip") {
            if (auto clip = parseClip(child, &error)) {
                assets_.add(path, clip);
                continue;
            }
        } else if (child.name == "controller") {
            if (auto controller = parseAnimatorController(child, *this, &error)) {
                assets_.add(path, controller);
                continue;
            }
        } else if (child.name == "material") {
            if (auto material = assets_.parseMaterial(child, &error)) {
                assets_.add(path, material);
                continue;
            }
        } else {
            error = str("unknown asset <", child.name, ">");
        }
        // Reached only on failure, since each successful branch continues the loop.
        warn(child.source, str("asset '", path, "': ", error));
    }
}

// The source is copied now, because currentSource_ will have moved on by the time resolve reports
// a missing target.
void ObjectBuilder::resolveObject(std::string reference, std::function<void(SceneObject*)> assign) {
    pending_.push_back({std::move(reference), currentSource_, std::move(assign)});
}

// "#cam" looks up the id "cam". "INTRO 1/Camera intro" splits into two names: a top object must be
// called "INTRO 1", and findChild then steps down to "Camera intro". If several top objects share
// the name, the first one under which the whole path exists is used.
SceneObject* ObjectBuilder::lookup(const std::string& reference,
                                   const std::vector<SceneObject*>& tops) const {
    if (startsWith(reference, "#")) {
        auto it = ids_.find(reference.substr(1));
        return it == ids_.end() ? nullptr : it->second;
    }
    auto parts = split(reference, "/");
    for (SceneObject* top : tops) {
        if (top->name() != parts.front()) continue;
        SceneObject* at = top;
        for (size_t i = 1; at && i < parts.size(); ++i)
            at = at->findChild(parts[i]);
        if (at) return at;
    }
    return nullptr;
}

bool ObjectBuilder::resolve(const std::vector<SceneObject*>& tops) {
    bool ok = true;
    for (Pending& p : pending_) {
        SceneObject* found = lookup(p.reference, tops);
        if (!found) {
            warn(p.source, str("no object '", p.reference, "'"));
            ok = false;
        }
        // The callback also runs for a missing target and then receives null, so it must accept
        // that.
        p.assign(found);
    }
    // Emptied so that a second resolve does not run the same assignments again.
    pending_.clear();
    return ok;
}

// Field readers see only the LoadContext interface, so their asset requests pass through these
// forwarders to the library.
std::shared_ptr<Texture> ObjectBuilder::texture(std::string_view path) {
    return assets_.texture(path);
}
std::shared_ptr<Material> ObjectBuilder::material(std::string_view path) {
    return assets_.material(path);
}
std::shared_ptr<Mesh> ObjectBuilder::mesh(std::string_view path) {
    return assets_.mesh(path);
}
std::shared_ptr<FontAsset> ObjectBuilder::font(std::string_view path) {
    return assets_.font(path);
}
std::shared_ptr<AnimationClip> ObjectBuilder::clip(std::string_view path) {
    return assets_.clip(path);
}
std::shared_ptr<AnimatorController> ObjectBuilder::animatorController(std::string_view path) {
    return assets_.animatorController(path);
}
std::shared_ptr<AudioClip> ObjectBuilder::audioClip(std::string_view path) {
    return assets_.audioClip(path);
}
std::shared_ptr<Sprite> ObjectBuilder::sprite(std::string_view path) {
    return assets_.sprite(path);
}

namespace {

// Visits the whole subtree, nested instances included, and does not filter out repeated or empty
// paths.
void collectTemplates(const DataNode& node, std::vector<std::string>& into) {
    if (node.name == "instance") into.push_back(node.attributeOr("template", ""));
    for (const DataNode& child : node.children)
        collectTemplates(child, into);
}

}  // namespace

void ObjectBuilder::prefetchTemplates(const DataNode& node) {
    std::vector<std::string> paths;
    collectTemplates(node, paths);
    assets_.prefetchTemplates(paths);
}

// The root may be the object itself or a wrapper holding an <object> and optional <assets>. Inline
// assets are registered before the object is built, so its fields can find them. The local builder
// keeps ids and references within the fragment, and reference paths start at the fragment's own
// top object. An unresolved reference is logged but does not fail the build.
std::unique_ptr<SceneObject> buildFragment(const DataNode& root, AssetLibrary& assets, std::string* error) {
    ObjectBuilder builder(assets);
    const DataNode* top = &root;
    if (root.name != "object") {
        top = root.child("object");
        if (const DataNode* inline_assets = root.child("assets")) builder.readAssets(*inline_assets);
    }
    if (!top) {
        if (error) *error = "no <object> element";
        return nullptr;
    }
    builder.prefetchTemplates(*top);
    auto tree = builder.build(*top);
    if (tree) builder.resolve({tree.get()});
    return tree;
}

}  // namespace atelier
