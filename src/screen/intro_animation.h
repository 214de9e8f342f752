// IntroAnimation: finishes the intro's transitions, on "intro maska" with the intro's animator.
// The leave and return clips call StartAnimation as they begin and EndAnimation as they end; half
// a second after an end the animator's "Start" takes its resting value: 3 after the leave (and
// the intro hides), 4 after the return (the language button is back).
//
//     "Start"  1 leaving (set by Intro)   2 returning (set by the dress-up screen's back key)
//              3 gone                     4 shown
#pragma once
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace atelier {

class Animator;
class SceneObject;

class IntroAnimation final : public ComponentBase<IntroAnimation> {
public:
    SceneObject* buttonLanguage = nullptr;  // "ButtonLanguage"

    void StartAnimation();  // the leave hides the language button as it begins
    void EndAnimation();
    Routine WaitToDisable(int state);

protected:
    void start() override;

private:
    Animator* animator() const;
};

}  // namespace atelier
