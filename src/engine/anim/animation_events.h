// Clip events: when a playhead passes an event's time, the event's method is called by name on
// every component of the animated object that has it. The called code may stop or replay clips,
// switch the object off or destroy it, so after each call the caller learns whether its
// component may still go on animating.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/once_log.h"

namespace atelier {

class Component;

// Fires `events` (indices into clip.events) in order on the components of `owner`'s object.
// False as soon as `owner` is destroyed, disabled or its object inactive: the rest are not fired
// and the caller must leave its playheads alone. An event that no component answers is logged
// once, naming the object, the clip and the function.
bool fireClipEvents(Component& owner, const AnimationClip& clip, const std::vector<size_t>& events,
                    WarnOnce& warnings);

// Whether `owner` can still animate after game code ran.
bool canStillAnimate(const Component& owner);

}  // namespace atelier
