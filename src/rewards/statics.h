// The rewards back to the start of a run: no gift card tiles.
// The run's start (src/app/game_types/game_run.cpp) calls it before the scene loads; a new static
// field of this folder is reset here.
#pragma once

namespace atelier {

void resetRewardsStatics();

}  // namespace atelier
