// The program's runs: help, printing the stored preferences, a headless run (optionally with a
// script), and a window run. Each returns the process's exit status.
#pragma once
#include "app/cli/options.h"

namespace atelier {

int runApp(const AppOptions& options);

// Every component type the program knows: the engine's and the game's.
void registerAppTypes();

}  // namespace atelier
