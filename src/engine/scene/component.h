// Component: a piece of behaviour or data attached to a scene object.
// The scene calls its steps: creation (awake, for every component of a loaded scene before any
// first-frame step), first frame (start), every frame (update), after animation (lateUpdate),
// and the application's pause and resume notices. Objects that are not active in the hierarchy
// run no steps. A component type that wants copies (templates, tiles) derives from
// ComponentBase<Self> so that copying a scene object copies it too.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/method_arg.h"
#include "engine/scene/routine.h"

namespace atelier {

class SceneObject;
class Scene;
class Engine;
class ObjectMap;

class Component {
public:
    virtual ~Component() = default;

    SceneObject& object() const { return *owner_; }
    Scene& scene() const;    // the scene of its object; only while the object is in a scene
    Engine& engine() const;  // the engine that runs that scene
    bool inScene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Routines of this component; stopped when its object is destroyed or made inactive.
    RoutineHandle startRoutine(std::string name, Routine routine);
    RoutineHandle startRoutine(Routine routine) { return startRoutine({}, std::move(routine)); }
    // Starts a routine method of this type's method table by name, like a routine started from data.
    bool startRoutine(std::string_view methodName, const MethodArg& arg);
    void stopRoutine(std::string_view name);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    // Delayed call of a method of this type's method table, after `delay` seconds of game time.
    void invoke(std::string method, double delay, MethodArg arg = {});
    void cancelInvoke(std::string_view method = {});
    bool isInvoking(std::string_view method) const;

    // Calls a method of this type's method table (a routine method is started as a routine).
    // False, with a log line, when the type has no such method or the argument does not fit.
    bool callMethod(std::string_view name, const MethodArg& arg = {});
    bool hasMethod(std::string_view name) const;

    // The registered type name ("Camera", "MainClass"); the C++ type name when unregistered.
    std::string typeName() const;

    virtual std::unique_ptr<Component> clone() const = 0;
    // After a deep copy: references to objects inside the copied tree point at their copies.
    virtual void remapReferences(const ObjectMap& map);

protected:
    Component() = default;
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onDestroy() {}
    // Data components (renderers, colliders, cameras) return false and stay out of the step lists.
    virtual bool runsSteps() const { return true; }
    // Animation players, animators and particle emitters advance in the frame's animation phase.
    virtual bool animates() const { return false; }
    virtual void animate(float /*deltaTime*/) {}

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // onEnable ran and onDisable has not
    bool destroyed_ = false;
};

template <class Self, class Base = Component>
class ComponentBase : public Base {
public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }

protected:
    using Base::Base;
};

}  // namespace atelier
