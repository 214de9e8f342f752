/*
 * Keeps a tree of named nodes whose stored transforms are local; world values are worked out on
 * request by walking up parent_, so moving a parent moves its descendants without touching them.
 * children_ owns and parent_ points back, and the two must change together. In a scene, top-level
 * objects hang under the scene's root object, which parent(), path() and markSurvivesSceneLoad()
 * treat as if it were not there. setActive() and setParent() report a changed effective activity
 * to the scene. clone() works in two passes, first duplicating, then redirecting references
 * through an ObjectMap.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/scene.h"

namespace atelier {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    // Ancestors are checked for their active flag only; the destroyed flag counts just for this
    // object.
    return !destroyed_;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // The scene hears only of a change in effective activity: switching on a child of an inactive
    // parent gives false before and after, so nothing is reported.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    if (!scene_ || was == now) return;
    if (now) {
        scene_->objectActivated(*this);
    } else {
        scene_->objectDeactivated(*this);
    }
}

void SceneObject::setLayer(int layer) {
    // An out-of-range layer is logged and the previous one stays: asking for 32 on an object in
    // layer 5 leaves 5.
    if (layer < 0 || layer > 31) {
        log::warn(str("layer ", layer, " of '", name_, "' is not between 0 and 31"));
        return;
    }
    layer_ = layer;
}

SceneObject* SceneObject::parent() const {
    if (parent_ && scene_ && parent_ == &scene_->root()) return nullptr;
    return parent_;
}

SceneObject* SceneObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[size_t(index)].get();
}

std::vector<SceneObject*> SceneObject::children() const {
    std::vector<SceneObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_)
        out.push_back(c.get());
    return out;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name && !c->destroyed_) return c.get();
    return nullptr;
}

// Each step takes the first matching child and does not go back: with two children named "A", the
// path "A/B" looks for B under the first one only.
SceneObject* SceneObject::findDescendant(std::string_view path) const {
    const SceneObject* at = this;
    for (const std::string& part : split(path, "/")) {
        at = at->findChild(part);
        if (!at) return nullptr;
    }
    return const_cast<SceneObject*>(at);
}

int SceneObject::siblingIndex() const {
    if (!parent_) return 0;
    auto& list = parent_->children_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return 0;
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

std::string SceneObject::path() const {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = this; o && !(o->scene_ && &o->scene_->root() == o); o = o->parent_)
        chain.push_back(o);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += "/";
        out += (*it)->name_;
    }
    return out;
}

std::unique_ptr<SceneObject> SceneObject::detach() {
    if (!parent_) return nullptr;
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& c) { return c.get() == this; });
    if (it == list.end()) return nullptr;
    // Ownership moves out before the erase; erasing a slot that still held it would delete this
    // object while its own method runs.
    std::unique_ptr<SceneObject> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    return self;
}

SceneObject* SceneObject::adoptChild(std::unique_ptr<SceneObject> child, bool keepWorld) {
    if (!child) return nullptr;
    // Read before parent_ changes, since afterwards these calls would answer relative to the new
    // parent.
    Vec3 worldPosition = child->position();
    Quat worldRotation = child->rotation();
    Vec3 worldScale = child->lossyScale();
    SceneObject* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    if (keepWorld) {
        raw->setPosition(worldPosition);
        raw->setRotation(worldRotation);
        Vec3 parentScale = lossyScale();
        // Undoes the parent's scale per axis: a world scale of 4 under a parent scale of -2 gives
        // 4 / 2 * -1 = -2, and -2 * -2 is 4 again. The 1e-6 floor keeps a zero parent scale from
        // causing a division by zero.
        raw->localScale_ = worldScale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) * glm::sign(parentScale);
    }
    return raw;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
    // A move under itself or a descendant would close a cycle, and the walks up parent_ would
    // never end.
    if (parent == this || (parent && parent->isDescendantOf(*this))) {
        log::warn(str("cannot make '", name_, "' a child of itself or of its descendant"));
        return;
    }
    if (!parent && scene_) parent = &scene_->root();
    if (parent == parent_) return;
    if (!parent_ || !parent) {
        // Outside a scene the owner of a root is whoever made it: adoptChild and detach move it.
        log::warn(str("'", name_, "' is outside a scene: use adoptChild or detach to move it"));
        return;
    }
    // Because both objects share one scene, scene_ stays right for the whole moved subtree and
    // needs no update.
    if (parent->scene_ != scene_) {
        log::warn(str("cannot move '", name_, "' between scenes"));
        return;
    }
    // Activity and world placement depend on the ancestors, so they are taken before the detach.
    bool was = activeInHierarchy();
    Vec3 worldPosition = position();
    Quat worldRotation = rotation();
    Vec3 worldScale = lossyScale();
    std::unique_ptr<SceneObject> self = detach();
    parent->children_.push_back(std::move(self));
    parent_ = parent;
    if (keepWorld) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        Vec3 parentScale = parent->lossyScale();
        localScale_ = worldScale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) * glm::sign(parentScale);
    }
    bool now = activeInHierarchy();
    if (scene_ && was != now) {
        if (now) {
            scene_->objectActivated(*this);
        } else {
            scene_->objectDeactivated(*this);
        }
    }
}

Vec3 SceneObject::localEulerAngles() const {
    return eulerFromQuat(localRotation_);
}
void SceneObject::setLocalPosition(Vec3 position) {
    localPosition_ = position;
}
void SceneObject::setLocalRotation(Quat rotation) {
    localRotation_ = glm::normalize(rotation);
}
void SceneObject::setLocalEulerAngles(Vec3 degrees) {
    localRotation_ = quatFromEuler(degrees);
}
void SceneObject::setLocalScale(Vec3 scale) {
    localScale_ = scale;
}

// Recomputed up the whole parent chain at each call; nothing is cached, so setters have nothing to
// invalidate, but the cost grows with depth.
Mat4 SceneObject::localToWorld() const {
    Mat4 local = composeTrs(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorld() * local : local;
}

Mat4 SceneObject::worldToLocal() const {
    return glm::inverse(localToWorld());
}

Vec3 SceneObject::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

Quat SceneObject::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// A per-axis product that ignores rotations. For a child of scale 1 turned 90 degrees about z
// under a parent scaled (2, 1, 1), it says (2, 1, 1), although the matrix stretches the child's y
// axis.
Vec3 SceneObject::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 SceneObject::eulerAngles() const {
    return eulerFromQuat(rotation());
}

void SceneObject::setPosition(Vec3 position) {
    // Needs a parent matrix that can be inverted, so no zero scale further up the chain.
    localPosition_ = parent_ ? parent_->inverseTransformPoint(position) : position;
}

void SceneObject::setRotation(Quat rotation) {
    // Solves parent * local = world for local: under a parent turned 30 degrees about y, a world
    // turn of 90 about y stores 60.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

Vec3 SceneObject::transformPoint(Vec3 local) const {
    return Vec3(localToWorld() * Vec4(local, 1.0f));
}

Vec3 SceneObject::inverseTransformPoint(Vec3 world) const {
    return Vec3(worldToLocal() * Vec4(world, 1.0f));
}

Vec3 SceneObject::transformDirection(Vec3 local) const {
    return rotation() * local;
}

Vec3 SceneObject::right() const {
    return transformDirection({1, 0, 0});
}
Vec3 SceneObject::up() const {
    return transformDirection({0, 1, 0});
}
Vec3 SceneObject::forward() const {
    return transformDirection({0, 0, 1});
}

void SceneObject::rotate(Vec3 axis, float degrees, Space space) {
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the World branch multiplies
        // on the left to turn about the world's. Normalizing keeps rounding errors from building
        // up over many small turns.
        localRotation_ = glm::normalize(localRotation_ * angleAxis(degrees, axis));
    } else {
        setRotation(angleAxis(degrees, axis) * rotation());
    }
}

void SceneObject::rotate(Vec3 eulerDegrees, Space space) {
    Quat turn = quatFromEuler(eulerDegrees);
    if (space == Space::Self) {
        localRotation_ = glm::normalize(localRotation_ * turn);
    } else {
        setRotation(turn * rotation());
    }
}

void SceneObject::translate(Vec3 offset, Space space) {
    // A Self offset is turned but not scaled: (0, 0, 1) moves one world unit forward even at scale
    // 2.
    setPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

Component* SceneObject::addComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    if (scene_) scene_->componentAdded(*raw);
    return raw;
}

void SceneObject::destroyComponent(Component* component) {
    if (!component) return;
    if (scene_) {
        scene_->destroy(component);
        return;
    }
    // Outside a scene the component is deleted at once; a pointer that this object does not hold
    // matches nothing.
    std::erase_if(components_, [component](auto& c) { return c.get() == component; });
}

void SceneObject::markSurvivesSceneLoad() {
    SceneObject* top = this;
    // Stops just below the scene's root: called on C in A/B/C, it flags A.
    while (top->parent_ && !(top->scene_ && &top->scene_->root() == top->parent_))
        top = top->parent_;
    top->survivesSceneLoad_ = true;
}

std::unique_ptr<SceneObject> SceneObject::clone() const {
    auto copy = std::make_unique<SceneObject>(name_);
    ObjectMap map;
    cloneInto(*copy, map);
    // References are remapped only once the whole tree is copied, because a component may refer to
    // an object that is copied after it.
    std::vector<SceneObject*> stack{copy.get()};
    while (!stack.empty()) {
        SceneObject* at = stack.back();
        stack.pop_back();
        for (auto& c : at->components_)
            c->remapReferences(map);
        for (auto& child : at->children_)
            stack.push_back(child.get());
    }
    return copy;
}

void SceneObject::cloneInto(SceneObject& copy, ObjectMap& map) const {
    map.add(this, &copy);
    copy.name_ = name_;
    copy.activeSelf_ = activeSelf_;
    copy.layer_ = layer_;
    copy.localPosition_ = localPosition_;
    copy.localRotation_ = localRotation_;
    copy.localScale_ = localScale_;
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        auto duplicate = c->clone();
        duplicate->owner_ = &copy;
        map.add(c.get(), duplicate.get());
        copy.components_.push_back(std::move(duplicate));
    }
    for (auto& child : children_) {
        // A destroyed child is left out together with everything below it.
        if (child->destroyed_) continue;
        auto childCopy = std::make_unique<SceneObject>(child->name_);
        child->cloneInto(*childCopy, map);
        childCopy->parent_ = &copy;
        copy.children_.push_back(std::move(childCopy));
    }
}

void SceneObject::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_)
        c->setSceneRecursive(scene);
}

SceneObject* ObjectMap::map(SceneObject* original) const {
    auto it = objects_.find(original);
    return it == objects_.end() ? original : it->second;
}

Component* ObjectMap::map(Component* original) const {
    auto it = components_.find(original);
    return it == components_.end() ? original : it->second;
}

}  // namespace atelier
