// Buy: the animation-event entry points of a tile's BUY button. Its clip "Buy se sklanja" ends with
// SklanjaSeAnimacijaGotova, which switches the button and its label off a moment after the clip's
// last frame, so that the shrunken button is never seen again until it next comes in.
#pragma once
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace atelier {

class Buy final : public ComponentBase<Buy> {
public:
    // Buys the tile's item (the QuadItem on the button's parent).
    void KliknutAnimacijaGotova();
    void SklanjaSeAnimacijaGotova();
    Routine WaitForEndOfFrameRenderDisable();
};

}  // namespace atelier
