// The catalogue's stores back to the start of a run: the catalogue and the saved outfit (Parser),
// the wallet (MyPlayer) and its queue of deferred writes (DoOnMainThread).
// The run's start (src/app/game_types/game_run.cpp) calls it before the scene loads; a new static
// field of this folder is reset here.
#pragma once

namespace atelier {

void resetCatalogueStatics();

}  // namespace atelier
