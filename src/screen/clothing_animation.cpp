// The dress-up screen's clothing animation and backgrounds. The doll and every garment play the
// idle clip under one name; a garment moves in step with the doll when its normalized time and
// world rotation match hers.
#include "catalogue/main_class.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_player.h"
#include "engine/scene/scene_object.h"

namespace atelier {
namespace {

AnimationState* idleState(SceneObject* object, const AnimationClip& clip) {
    auto* player = componentOf<AnimationPlayer>(object);
    return player ? player->state(clip.name) : nullptr;
}

}  // namespace

// Model files carry no wrap mode; the scene's idle clip says how the idle plays (it loops).
void MainClass::takeIdleWrap(SceneObject* worn) {
    if (!clip) return;
    if (AnimationState* state = idleState(worn, *clip)) state->wrapMode = clip->wrapMode;
}

void MainClass::setAllSpeed(int speedSet) {
    if (!clip) return;
    if (AnimationState* state = idleState(doll, *clip)) state->speed = float(speedSet);
    for (SceneObject* worn : listSceneObject)
        if (AnimationState* state = idleState(worn, *clip)) state->speed = float(speedSet);
    if (speedSet == 1) sinhronizedTimesAnimation();
}

void MainClass::sinhronizedTimesAnimation() {
    if (!clip || !doll) return;
    AnimationState* dollState = idleState(doll, *clip);
    for (SceneObject* worn : listSceneObject) {
        if (!worn || !worn->getComponent<AnimationPlayer>()) continue;
        if (AnimationState* state = idleState(worn, *clip); state && dollState)
            state->setNormalizedTime(dollState->normalizedTime());
        worn->setRotation(doll->rotation());
    }
}

void MainClass::ClearAllBackgrpunds() {
    for (SceneObject* background : listBackgrounds)
        if (background) background->setActive(false);
}

}  // namespace atelier
