// Blic: the flash of photo mode, on "Blic". The shutter raises the animator's "Start"; the flash
// clip calls startBlic at the moment the picture is to be taken, which lowers it again and starts
// the capture on the dress-up controller. While "Start" is up the flash counts as running.
#pragma once
#include "engine/scene/component.h"

namespace atelier {

class Animator;

class Blic final : public ComponentBase<Blic> {
public:
    Animator* animator = nullptr;  // its own object's, taken on the first frame

    void opaliBlic();
    void startBlic();
    bool isBlicActive() const;

protected:
    void start() override;
};

}  // namespace atelier
