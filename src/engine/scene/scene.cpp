/*
 * Holds a tree of objects and drives their components through the phases of a frame. Trees enter
 * through add() or addRoots(), which register the components in flat lists and then wake them; the
 * phase methods walk those lists by index. Destruction has two stages: the component gets its last
 * notices and its list slots are nulled at once, but its memory is kept until freeDestroyed(), so
 * a component may destroy itself in the middle of a step. Flags on each component keep awake() and
 * start() to one run and pair onEnable() with onDisable().
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace atelier {
namespace {

// Components of the active part of a subtree, in hierarchy order (the tree may change while they run).
void collectActive(SceneObject& object, std::vector<Component*>& out) {
    if (!object.activeInHierarchy()) return;
    for (auto& c : object.components())
        out.push_back(c.get());
    for (SceneObject* child : object.children())
        collectActive(*child, out);
}

// Includes inactive objects, which registration needs, and so does deactivation, as
// collectActive() stops at an inactive object.
void collectAll(SceneObject& object, std::vector<Component*>& out) {
    for (auto& c : object.components())
        out.push_back(c.get());
    for (SceneObject* child : object.children())
        collectAll(*child, out);
}

// Nulls the slot instead of erasing it, because a phase loop may be walking the list. With a, b,
// c, d and b removing itself at index 1, an erase would move c to index 1, and the loop would go
// on to d at index 2.
void eraseFrom(std::vector<Component*>& list, Component* component) {
    auto it = std::find(list.begin(), list.end(), component);
    if (it != list.end()) *it = nullptr;
}

}  // namespace

Scene::Scene(Engine* engine)
    : engine_(engine), routines_(frame_), root_(std::make_unique<SceneObject>("(scene)")) {
    // The root never passes through add(), so its scene is set by hand.
    root_->scene_ = this;
}

Scene::~Scene() {
    // Routines hold pointers into components: end them before the objects go.
    frame_.phase = FramePhase::Loading;
    for (Component* c : components_)
        if (c) routines_.stopAll(c);
    // Components hear that they go, as when their object is destroyed, so that what they left in
    // run-long places (event handlers, static pointers) goes with them. A copy: a destroy step may
    // reach the scene's lists.
    const std::vector<Component*> live = components_;
    for (Component* c : live) {
        // A notice given earlier in this loop may have destroyed this component; retire() has then
        // already given it its notices.
        if (!c || c->destroyed_) continue;
        if (c->enabledNotified_) {
            c->enabledNotified_ = false;
            c->onDisable();
        }
        c->destroyed_ = true;
        if (c->awoken_) c->onDestroy();
    }
}

Engine& Scene::engine() const {
    if (!engine_) {
        log::error("a component asked for the engine of a scene that runs without one");
        std::abort();
    }
    return *engine_;
}

SceneObject* Scene::createObject(std::string name, SceneObject* parent) {
    return add(std::make_unique<SceneObject>(std::move(name)), parent);
}

SceneObject* Scene::add(std::unique_ptr<SceneObject> tree, SceneObject* parent, bool keepWorld) {
    if (!tree) return nullptr;
    if (!parent) parent = root_.get();
    SceneObject* raw = parent->adoptChild(std::move(tree), keepWorld);
    raw->setSceneRecursive(this);
    std::vector<Component*> all;
    collectAll(*raw, all);
    // Every component of the tree is registered before the first one wakes, so an awake() can find
    // the others through the typed lookups.
    for (Component* c : all)
        registerComponent(*c);
    wake(*raw);
    return raw;
}

// With trees A and B, both are placed, then A and B get awake(), then A and B get onEnable(). Null
// trees are skipped, so the result can be shorter than the input and its indexes need not match.
std::vector<SceneObject*> Scene::addRoots(std::vector<std::unique_ptr<SceneObject>> trees) {
    std::vector<SceneObject*> placed;
    for (auto& tree : trees) {
        if (!tree) continue;
        SceneObject* raw = root_->adoptChild(std::move(tree), false);
        raw->setSceneRecursive(this);
        std::vector<Component*> all;
        collectAll(*raw, all);
        for (Component* c : all)
            registerComponent(*c);
        placed.push_back(raw);
    }
    for (SceneObject* raw : placed)
        wakeCreation(*raw);
    for (SceneObject* raw : placed)
        wake(*raw);
    return placed;
}

SceneObject* Scene::instantiate(const SceneObject& original, SceneObject* parent) {
    auto copy = original.clone();
    // A copy placed at the root loses the original's parents, so it takes over the world
    // placement: an original at x = 2 under a parent moved to x = 10 gives a copy at x = 12. This
    // is done before add(), so awake() sees it.
    if (!parent) {
        copy->setLocalPosition(original.position());
        copy->setLocalRotation(original.rotation());
        copy->setLocalScale(original.lossyScale());
    }
    return add(std::move(copy), parent, false);
}

SceneObject* Scene::instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                SceneObject* parent) {
    auto copy = original.clone();
    SceneObject* raw = add(std::move(copy), parent, false);
    raw->setPosition(position);
    raw->setRotation(rotation);
    return raw;
}

// runsSteps() and animates() are asked only here, so a later change of their answers does not move
// the component between lists.
void Scene::registerComponent(Component& c) {
    components_.push_back(&c);
    if (c.runsSteps()) stepping_.push_back(&c);
    if (c.animates()) animating_.push_back(&c);
    ++componentsVersion_;
}

void Scene::wakeComponent(Component& c) {
    if (c.destroyed_ || !c.owner_->activeInHierarchy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    // Everything is tested again because awake() may have disabled, deactivated or destroyed the
    // component. The flag is set before the notice, so a nested wake does not send it twice.
    if (c.enabled_ && !c.enabledNotified_ && !c.destroyed_ && c.owner_->activeInHierarchy()) {
        c.enabledNotified_ = true;
        c.onEnable();
    }
}

void Scene::wakeCreation(SceneObject& object) {
    std::vector<Component*> list;
    collectActive(object, list);
    for (Component* c : list) {
        if (!c->awoken_ && !c->destroyed_ && c->owner_->activeInHierarchy()) {
            c->awoken_ = true;
            c->awake();
        }
    }
}

void Scene::wake(SceneObject& object) {
    // Every creation step of the subtree runs before any of its enable notices.
    wakeCreation(object);
    // Collected afresh, since the creation steps may have added or deactivated objects.
    std::vector<Component*> list;
    collectActive(object, list);
    for (Component* c : list)
        wakeComponent(*c);
}

void Scene::componentAdded(Component& component) {
    registerComponent(component);
    wakeComponent(component);
}

void Scene::componentRemoved(Component& component) {
    eraseFrom(components_, &component);
    eraseFrom(stepping_, &component);
    eraseFrom(animating_, &component);
    ++componentsVersion_;
    compactPending_ = true;
}

void Scene::objectActivated(SceneObject& object) {
    wake(object);
}

// Routines are stopped for good, while delayed calls stay. awoken_ is kept, so a later activation
// brings onEnable() but no second awake().
void Scene::objectDeactivated(SceneObject& object) {
    std::vector<Component*> list;
    collectAll(object, list);
    for (Component* c : list) {
        routines_.stopAll(c);
        if (c->enabledNotified_) {
            c->enabledNotified_ = false;
            c->onDisable();
        }
    }
}

// Routines and delayed calls end first, so none can run on the component after its last notices. A
// component that never woke gets no onDestroy().
void Scene::retire(Component& c) {
    if (c.destroyed_) return;
    routines_.stopAll(&c);
    routines_.cancelInvoke(&c, {});
    if (c.enabledNotified_) {
        c.enabledNotified_ = false;
        c.onDisable();
    }
    c.destroyed_ = true;
    if (c.awoken_) c.onDestroy();
    componentRemoved(c);
}

void Scene::destroy(SceneObject* object) {
    if (!object || object->destroyed_ || object == root_.get() || object->scene_ != this) return;
    std::vector<SceneObject*> tree;
    std::vector<SceneObject*> stack{object};
    while (!stack.empty()) {
        SceneObject* at = stack.back();
        stack.pop_back();
        tree.push_back(at);
        for (SceneObject* child : at->children())
            stack.push_back(child);
    }
    // The whole subtree is marked before any notice goes out, so an onDestroy() that destroys a
    // child of this tree returns at the guard above.
    for (SceneObject* o : tree)
        o->destroyed_ = true;
    for (SceneObject* o : tree)
        for (auto& c : o->components_)
            retire(*c);
    if (auto owned = object->detach()) destroyed_.push_back(std::move(owned));
}

void Scene::destroy(Component* component) {
    if (!component || component->destroyed_) return;
    SceneObject& owner = *component->owner_;
    retire(*component);
    auto& list = owner.components_;
    // Searched only after retire(), whose notices may have changed the list. Ownership then moves
    // to destroyedComponents_, which keeps the component alive until freeDestroyed().
    auto it = std::find_if(list.begin(), list.end(), [component](auto& c) { return c.get() == component; });
    if (it == list.end()) return;
    destroyedComponents_.push_back(std::move(*it));
    list.erase(it);
}

namespace {

// Depth first: a child's whole subtree is searched before its next sibling, so a match deep under
// the first child wins over a second child of that name. An inactive child hides its descendants
// too, unless inactive ones are asked for.
SceneObject* findIn(const SceneObject& at, std::string_view name, bool includeInactive) {
    for (SceneObject* child : at.children()) {
        if (child->isDestroyed()) continue;
        if (!includeInactive && !child->activeSelf()) continue;
        if (child->name() == name) return child;
        if (SceneObject* found = findIn(*child, name, includeInactive)) return found;
    }
    return nullptr;
}

}  // namespace

SceneObject* Scene::find(std::string_view name) const {
    return findIn(*root_, name, false);
}

SceneObject* Scene::findIncludingInactive(std::string_view name) const {
    return findIn(*root_, name, true);
}

std::vector<SceneObject*> Scene::roots() const {
    return root_->children();
}

// Lists are cached per type until a component is added or removed. The versions start at 0 and 1,
// so the first call always counts as stale. Activation does not change the version, which is why
// componentsOfType() filters by activity on every call.
const std::vector<Component*>& Scene::typed(std::type_index type, Matcher matches) const {
    if (cacheVersion_ != componentsVersion_) {
        typedCache_.clear();
        cacheVersion_ = componentsVersion_;
    }
    auto it = typedCache_.find(type);
    if (it != typedCache_.end()) return it->second;
    std::vector<Component*> list;
    for (Component* c : components_)
        if (c && !c->destroyed_ && matches(c)) list.push_back(c);
    return typedCache_.emplace(type, std::move(list)).first->second;
}

void Scene::runStartSteps() {
    frame_.phase = FramePhase::Start;
    // The count is taken up front, so components added during the loop wait for the next frame;
    // indexes are used because adding can reallocate the list.
    for (size_t i = 0, n = stepping_.size(); i < n; ++i) {
        Component* c = stepping_[i];
        if (!c || c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->start();
    }
}

void Scene::runUpdate() {
    frame_.phase = FramePhase::Update;
    for (size_t i = 0, n = stepping_.size(); i < n; ++i) {
        Component* c = stepping_[i];
        // A component added after this frame's start phase has not started, so its first update()
        // comes in the next frame, after its start().
        if (c && c->started_ && c->isActiveAndEnabled()) c->update();
    }
}

void Scene::runRoutines() {
    frame_.phase = FramePhase::Routines;
    routines_.runDelayedCalls();
    routines_.resumeTimed();
}

void Scene::advanceAnimation(float deltaTime) {
    frame_.phase = FramePhase::Animation;
    for (size_t i = 0, n = animating_.size(); i < n; ++i) {
        Component* c = animating_[i];
        // Only awake() is required, so a component added during the update phase can animate in
        // the same frame, before its start().
        if (c && c->awoken_ && c->isActiveAndEnabled()) c->animate(deltaTime);
    }
}

void Scene::runLateUpdate() {
    frame_.phase = FramePhase::LateUpdate;
    for (size_t i = 0, n = stepping_.size(); i < n; ++i) {
        Component* c = stepping_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->lateUpdate();
    }
}

void Scene::runEndOfFrame() {
    frame_.phase = FramePhase::EndOfFrame;
    routines_.resumeEndOfFrame();
}

// Compacting shifts the indexes, so this must not run inside one of the phase loops.
void Scene::freeDestroyed() {
    destroyed_.clear();
    destroyedComponents_.clear();
    if (!compactPending_) return;
    compactPending_ = false;
    std::erase(components_, nullptr);
    std::erase(stepping_, nullptr);
    std::erase(animating_, nullptr);
}

void Scene::notifyPause(bool paused) {
    for (size_t i = 0, n = stepping_.size(); i < n; ++i) {
        Component* c = stepping_[i];
        if (c && c->awoken_ && c->isActiveAndEnabled()) c->onApplicationPause(paused);
    }
}

void Scene::beginFrame(float deltaTime) {
    // Counted before any phase runs, so a delayed call made in the previous frame can come due in
    // this one.
    frame_.frame += 1;
    frame_.deltaTime = deltaTime;
    frame_.time += deltaTime;
    frame_.phase = FramePhase::Input;
}

void Scene::step(float deltaTime) {
    beginFrame(deltaTime);
    runStartSteps();
    runUpdate();
    runRoutines();
    advanceAnimation(deltaTime);
    runLateUpdate();
    frame_.phase = FramePhase::Draw;
    runEndOfFrame();
    freeDestroyed();
}

void Scene::clearForLoad() {
    // roots() returns a copy, so destroy() can detach objects during the loop. They are freed
    // right after it, so none of their components may still be running a step.
    for (SceneObject* root : roots())
        if (!root->survivesSceneLoad()) destroy(root);
    freeDestroyed();
}

}  // namespace atelier
