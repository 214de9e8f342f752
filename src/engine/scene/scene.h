// Scene: the tree of scene objects that the engine runs, with the step lists of their components,
// the routines and delayed calls, and typed lookups.
//
// One frame, in order (Engine::runFrame): the platform's input is copied; native messages are
// delivered; first-frame steps of components that have not run theirs; per-frame steps; delayed
// calls and routines whose wait (a frame, or seconds) is over; animation advances; late per-frame
// steps; drawing; routines waiting for the end of the frame; destroyed objects are freed.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/frame_state.h"
#include "engine/scene/routine_runner.h"
#include "engine/scene/scene_object.h"

namespace atelier {

class Engine;

class Scene {
public:
    explicit Scene(Engine* engine = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const;
    bool hasEngine() const { return engine_ != nullptr; }
    const FrameState& frame() const { return frame_; }
    FrameState& frameState() { return frame_; }
    RoutineRunner& routines() { return routines_; }

    // Building. A new object is active, at the origin, a root unless a parent is given.
    SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
    // Takes a detached tree into the scene; its components wake (creation step) once it is in place,
    // all of them before any first-frame step.
    SceneObject* add(std::unique_ptr<SceneObject> tree, SceneObject* parent = nullptr,
                     bool keepWorld = false);
    // Several trees as roots: all are in place before any of their components wakes.
    std::vector<SceneObject*> addRoots(std::vector<std::unique_ptr<SceneObject>> trees);
    // A deep copy of `original` (in this scene or a template), named like it; as a root with the
    // original's world placement, or under `parent` with the original's local placement.
    SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject* instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);
    // Removes the object and its descendants from the scene now (no lookup or step sees it again)
    // and frees it at the end of the frame. Destroying an object twice is harmless.
    void destroy(SceneObject* object);
    void destroy(Component* component);

    // Lookups. find: the first active object of that name, in hierarchy order.
    SceneObject* find(std::string_view name) const;
    SceneObject* findIncludingInactive(std::string_view name) const;
    std::vector<SceneObject*> roots() const;
    SceneObject& root() { return *root_; }

    // Components of a type on objects of this scene; inactive ones only when asked.
    template <class T>
    std::vector<T*> componentsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c :
             typed(std::type_index(typeid(T)), [](Component* x) { return dynamic_cast<T*>(x) != nullptr; }))
            if (includeInactive || c->object().activeInHierarchy()) out.push_back(static_cast<T*>(c));
        return out;
    }
    template <class T>
    T* findObjectOfType() const {
        auto all = componentsOfType<T>();
        return all.empty() ? nullptr : all.front();
    }

    // Frame phases, driven by the engine (tests may call them directly on a bare scene).
    void runStartSteps();
    void runUpdate();
    void runRoutines();
    void advanceAnimation(float deltaTime);
    void runLateUpdate();
    void runEndOfFrame();
    void freeDestroyed();
    void notifyPause(bool paused);
    // Starts a frame: counts it and moves the game time on by `deltaTime`.
    void beginFrame(float deltaTime);
    // Everything in one go with a fixed time step, drawing nothing: for tests of a bare scene.
    void step(float deltaTime);

    // Replaces every object except those marked to survive scene loads.
    void clearForLoad();

    // Called by objects and components (not by game code).
    void componentAdded(Component& component);
    void componentRemoved(Component& component);
    void objectActivated(SceneObject& object);
    void objectDeactivated(SceneObject& object);

private:
    using Matcher = bool (*)(Component*);
    const std::vector<Component*>& typed(std::type_index type, Matcher matches) const;
    void wake(SceneObject& object);
    void wakeCreation(SceneObject& object);
    void wakeComponent(Component& component);
    void registerComponent(Component& component);
    void retire(Component& component);

    Engine* engine_;
    FrameState frame_;
    RoutineRunner routines_;
    std::unique_ptr<SceneObject> root_;
    std::vector<Component*> components_;  // every live component of the scene, in order of addition
    std::vector<Component*> stepping_;    // those that run steps
    std::vector<Component*> animating_;   // those that animate
    std::vector<std::unique_ptr<SceneObject>> destroyed_;
    std::vector<std::unique_ptr<Component>> destroyedComponents_;
    mutable std::unordered_map<std::type_index, std::vector<Component*>> typedCache_;
    mutable std::uint64_t cacheVersion_ = 0;
    std::uint64_t componentsVersion_ = 1;
    bool compactPending_ = false;
};

}  // namespace atelier
