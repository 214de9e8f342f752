// OkvirSlike: the photo frame "okvir slike". When its clip "Fotka dolazi" has brought the picture
// in, the frame is widened to the screen's proportions and enlarged, the picture inside takes the
// screen's proportions, and (after the first picture of the run only) the close button is narrowed
// back so it keeps its shape on the wider frame.
#pragma once
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace atelier {

class OkvirSlike final : public ComponentBase<OkvirSlike> {
public:
    bool isFirstTime = true;  // until the close button's first narrowing, which happens once a run

    void EndAnimation();  // the clip's last event
    Routine WaitToFinish();
};

}  // namespace atelier
