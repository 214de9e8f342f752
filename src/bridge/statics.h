// The native bridge back to the start of a run: the ads bridge (TellmaroCMS) not ready and not
// found yet, and no toast or privacy panel found yet.
// The run's start (src/app/game_types/game_run.cpp) calls it before the scene loads; a new static
// field of this folder is reset here.
#pragma once

namespace atelier {

void resetBridgeStatics();

}  // namespace atelier
