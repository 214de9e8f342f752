// The window run: the game in an SDL window with OpenGL drawing and sound, paced to the target
// frame rate, optionally playing an input script alongside the player's own input. With --frames
// it stops after that many frames, and with --screenshot it writes the last of them as PNG first.
#pragma once
#include "app/cli/options.h"
#include "engine/io/paths.h"

namespace atelier {

// 0 when the run ended normally, 1 when no window could be made, the scene did not load or the
// screenshot was not written. A script that fails is logged and the game keeps running.
int runWindow(const AppOptions& options, const Paths& paths);

}  // namespace atelier
