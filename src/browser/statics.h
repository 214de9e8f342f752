// The item browser back to the start of a run: no subscriber to the tile-tap event, and every
// category shows all its items again.
// The run's start (src/app/game_types/game_run.cpp) calls it before the scene loads; a new static
// field of this folder is reset here.
#pragma once

namespace atelier {

void resetBrowserStatics();

}  // namespace atelier
