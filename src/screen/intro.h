// Intro: the taps of the intro screen, on its camera object "Camera intro". The intro covers the
// dress-up screen while that camera is active; its play button leaves it (the animator of
// "intro maska" takes "Start" 1 and IntroAnimation finishes the leave), its language button opens
// the language chooser and its privacy button the privacy panel. A tap is a press and a release
// on the same button of layer 9. While the chooser is open it handles the taps itself.
#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace atelier {

class Animator;

class Intro final : public ComponentBase<Intro> {
public:
    std::string clickedItem;   // the button under the press
    std::string releasedItem;  // the button under the release
    Animator* animator = nullptr;

    // The name of the intro button under a screen point, through this object's camera; empty when
    // there is none.
    std::string RaycastFunction(Vec3 point) const;

protected:
    void start() override;
    void lateUpdate() override;

private:
    void onTapped(const std::string& button);
};

}  // namespace atelier
