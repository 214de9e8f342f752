// The shared services back to the start of a run: the input wrapper's copy of the platform input
// and its switch (interaction on), and no sound objects found yet.
// The run's start (src/app/game_types/game_run.cpp) calls it before the scene loads; a new static
// field of this folder is reset here.
#pragma once

namespace atelier {

void resetGameServiceStatics();

}  // namespace atelier
