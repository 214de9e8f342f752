/*
 * Carries the animator's "Start" from a moving value to a resting one. EndAnimation chooses the
 * resting value from the current one and hands it to a routine, which writes it after a pause.
 */
#include "screen/intro_animation.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace atelier {
namespace {

constexpr const char* kStart = "Start";
constexpr int kLeaving = 1;
constexpr int kReturning = 2;
constexpr int kGone = 3;
constexpr int kShown = 4;

}  // namespace

void IntroAnimation::start() {
    buttonLanguage = scene().find("ButtonLanguage");
}

Animator* IntroAnimation::animator() const {
    return object().getComponent<Animator>();
}

void IntroAnimation::StartAnimation() {
    Animator* states = animator();
    // The return clip calls this too, so the value decides: at 2 the button is left alone.
    if (states && states->getInteger(kStart) == kLeaving && buttonLanguage) buttonLanguage->setActive(false);
}

void IntroAnimation::EndAnimation() {
    log::info("public void EndAnimation()");
    Animator* states = animator();
    if (!states) return;
    int state = states->getInteger(kStart);
    if (state == kLeaving) {
        state = kGone;
    } else if (state == kReturning) {
        if (buttonLanguage) buttonLanguage->setActive(true);
        state = kShown;
    }
    // A value other than 1 or 2 goes through unchanged, so 3 is written back as 3.
    startRoutine("WaitToDisable", WaitToDisable(state));
}

Routine IntroAnimation::WaitToDisable(int state) {
    co_await seconds(0.5);  // the clip's last frame shows first
    // Looked up again after the wait rather than carried across it.
    Animator* states = animator();
    if (!states) co_return;
    states->setInteger(kStart, state);
    // Hiding the parent takes this object out of the active hierarchy with it.
    if (states->getInteger(kStart) == kGone && object().parent()) object().parent()->setActive(false);
}

}  // namespace atelier
