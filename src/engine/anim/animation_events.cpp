/*
 * Calls each passed event's method by name on the components of the owner's object, and reports
 * whether the owner may go on animating. A called method can change the object, so its destruction
 * and the component's attachment are checked before each call, and the owner's state before each
 * event.
 */
#include "engine/anim/animation_events.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace atelier {
namespace {

// A component taken out of its object (destroyed by an earlier call) must not be called.
bool stillAttached(const SceneObject& object, const Component* component) {
    const auto& all = object.components();
    return std::any_of(all.begin(), all.end(), [component](const auto& c) { return c.get() == component; });
}

void fireOne(Component& owner, const AnimationClip& clip, const AnimationEvent& event, WarnOnce& warnings) {
    SceneObject& object = owner.object();
    // Gathered before the first call, since a called method may change the component list and
    // break a loop over it.
    std::vector<Component*> answering;
    for (const auto& component : object.components())
        if (component->hasMethod(event.function)) answering.push_back(component.get());
    if (answering.empty()) {
        warnings.warn(str("animation: no component of '", object.name(), "' has '", event.function,
                          "', called by clip '", clip.name, "'"));
        return;
    }
    for (Component* component : answering) {
        if (object.isDestroyed()) return;
        if (stillAttached(object, component)) component->callMethod(event.function, event.argument);
    }
}

}  // namespace

bool canStillAnimate(const Component& owner) {
    return !owner.object().isDestroyed() && owner.isActiveAndEnabled();
}

bool fireClipEvents(Component& owner, const AnimationClip& clip, const std::vector<size_t>& events,
                    WarnOnce& warnings) {
    for (size_t index : events) {
        if (!canStillAnimate(owner)) return false;
        if (index < clip.events.size()) fireOne(owner, clip, clip.events[index], warnings);
    }
    // Checked once more because the last event may have switched the owner off.
    return canStillAnimate(owner);
}

}  // namespace atelier
