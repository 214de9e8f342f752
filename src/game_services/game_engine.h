// The engine that the game's run-long static stores (Parser, MyPlayer, HidePartOfGirl, Input and
// the others) reach for the preference store, the folders, the platform's input and scene
// lookups. The run's start (src/app/game_types/game_run.h) binds it before the scene loads, after
// it started every store over, and unbinds it when the run ends. Unbound, the stores keep working
// on memory and log what they could not store.
#pragma once

namespace atelier {

class Engine;
class PrefStore;

void bindGameEngine(Engine* engine);
Engine* gameEngine();
// The bound engine's preference store; none while unbound.
PrefStore* gamePrefs();

}  // namespace atelier
