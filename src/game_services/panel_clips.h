// Panels slide in and out by playing a named clip of their animation player forward (from time 0,
// speed 1) or backward (from a time near 1, speed -1). Objects without a player are passed over.
#pragma once
#include <string_view>

namespace atelier {

class AnimationPlayer;
class SceneObject;

AnimationPlayer* playerOf(SceneObject* object);
void playFrom(SceneObject* object, std::string_view clip, float normalizedTime, float speed);
// Starts the clip forward from time 0 once every other clip of the object has completed.
void queueForward(SceneObject* object, std::string_view clip);

}  // namespace atelier
