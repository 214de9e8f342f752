// SceneObject: a named node of the scene with a transform, a layer, an active flag, children and
// components. An object owns its children and its components. Objects outside a scene (templates
// of the asset library, copies not yet placed) run no steps.
//
// Conventions: positions in world units, left-handed, y up; rotations as quaternions, Euler angles
// in degrees applied about z, then x, then y. An object is active in the hierarchy when it and every
// ancestor are active; a scene lookup by name finds active objects only.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace atelier {

class Scene;

enum class Space { Self, World };

class SceneObject {
public:
    explicit SceneObject(std::string name = "New Object");
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Activity. Making an object inactive stops the routines of its components and of its
    // descendants; making it active wakes components that never ran their creation step.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    int layer() const { return layer_; }
    void setLayer(int layer);  // 0 to 31

    // Hierarchy.
    SceneObject* parent() const;  // none for a root of the scene
    int childCount() const { return int(children_.size()); }
    SceneObject* child(int index) const;  // none when out of range
    std::vector<SceneObject*> children() const;
    SceneObject* findChild(std::string_view name) const;  // a direct child, active or not
    // Path of direct-child names below this object ("Panel/Label"), active or not.
    SceneObject* findDescendant(std::string_view path) const;
    // keepWorld: the world placement stays and the local one is recomputed; otherwise the local stays.
    void setParent(SceneObject* parent, bool keepWorld = true);
    int siblingIndex() const;
    bool isDescendantOf(const SceneObject& ancestor) const;
    std::string path() const;  // names from the root, joined by "/"

    // Local transform.
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const;
    void setLocalPosition(Vec3 position);
    void setLocalRotation(Quat rotation);
    void setLocalEulerAngles(Vec3 degrees);
    void setLocalScale(Vec3 scale);

    // World transform.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const;
    void setPosition(Vec3 position);
    void setRotation(Quat rotation);
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const;  // rotation only
    Vec3 right() const;
    Vec3 up() const;
    Vec3 forward() const;

    // Turns the object by `degrees` about `axis`, an axis of its own frame (Self) or of the world.
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void translate(Vec3 offset, Space space = Space::Self);

    // Components.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        addComponent(std::move(component));
        return raw;
    }
    Component* addComponent(std::unique_ptr<Component> component);
    void destroyComponent(Component* component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& c : children_)
            if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }

    Scene* scene() const { return scene_; }
    bool isDestroyed() const { return destroyed_; }
    // Kept when the scene is replaced by another (applies to the root of this object's tree).
    void markSurvivesSceneLoad();
    bool survivesSceneLoad() const { return survivesSceneLoad_; }

    // A deep copy, outside any scene, with the same names, transforms, layers, flags and components;
    // references among the copied objects point into the copy.
    std::unique_ptr<SceneObject> clone() const;

    // Takes ownership of a detached tree and makes it a child (used by scene building and copies).
    SceneObject* adoptChild(std::unique_ptr<SceneObject> child, bool keepWorld = false);
    // Removes this object from its parent and hands back its ownership.
    std::unique_ptr<SceneObject> detach();

private:
    friend class Scene;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (auto& c : children_)
            c->collectInChildren<T>(out, includeInactive);
    }
    void cloneInto(SceneObject& copy, class ObjectMap& map) const;
    void setSceneRecursive(Scene* scene);

    std::string name_;
    bool activeSelf_ = true;
    int layer_ = 0;
    Vec3 localPosition_{0};
    Quat localRotation_ = glm::identity<Quat>();
    Vec3 localScale_{1};
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    bool destroyed_ = false;
    bool survivesSceneLoad_ = false;
};

// The component T of `object`; null when there is no object or it has none.
template <class T>
T* componentOf(const SceneObject* object) {
    return object ? object->getComponent<T>() : nullptr;
}

// Original objects and components of a deep copy, each with its copy.
class ObjectMap {
public:
    void add(const SceneObject* original, SceneObject* copy) { objects_[original] = copy; }
    void add(const Component* original, Component* copy) { components_[original] = copy; }
    // The copy when `original` was copied, else `original` itself (a reference out of the tree).
    SceneObject* map(SceneObject* original) const;
    Component* map(Component* original) const;
    template <class T>
    T* mapComponent(T* original) const {
        return static_cast<T*>(map(static_cast<Component*>(original)));
    }

private:
    std::unordered_map<const SceneObject*, SceneObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

}  // namespace atelier
