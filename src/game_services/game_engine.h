// The engine that the game's run-long static stores (Parser, MyPlayer, HidePartOfGirl) reach for
// the preference store, the folders and scene lookups. MainClass binds it first thing in its
// creation step, right after it reset the stores for the new run and before SetPlayer; a test
// binds it after it started its game and unbinds it before the game ends. Unbound, the stores
// keep working on memory and log what they could not store.
#pragma once

namespace atelier {

class Engine;
class PrefStore;

void bindGameEngine(Engine* engine);
Engine* gameEngine();
// The bound engine's preference store; none while unbound.
PrefStore* gamePrefs();

}  // namespace atelier
