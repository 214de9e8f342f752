/*
 * Starts and queues animation clips on scene objects for the panels, and does nothing where an
 * object has no player.
 */
#include "screen/panel_clips.h"

#include "engine/anim/animation_player.h"
#include "engine/scene/scene_object.h"

namespace atelier {

AnimationPlayer* playerOf(SceneObject* object) {
    return componentOf<AnimationPlayer>(object);
}

void playFrom(SceneObject* object, std::string_view clip, float normalizedTime, float speed) {
    if (auto* player = playerOf(object)) player->playFrom(clip, normalizedTime, speed);
}

// Speed and time are reset because a clip last played backward would otherwise keep its negative
// speed.
void queueForward(SceneObject* object, std::string_view clip) {
    auto* player = playerOf(object);
    AnimationState* state = player ? player->queue(clip, QueueMode::CompleteOthers) : nullptr;
    if (!state) return;
    state->speed = 1;
    state->setNormalizedTime(0);
}

}  // namespace atelier
