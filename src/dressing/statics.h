// The dressing's store back to the start of a run: no hiding rules and no hide counts of the doll's
// parts (HidePartOfGirl).
// The run's start (src/app/game_types/game_run.cpp) calls it before the scene loads; a new static
// field of this folder is reset here.
#pragma once

namespace atelier {

void resetDressingStatics();

}  // namespace atelier
