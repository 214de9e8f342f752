// The start and the end of one run of the game on an engine: the one place that starts every
// static store of the game folders over and binds them to the engine (game_services/game_engine.h).
// The program calls it before the scene loads and the test harness does the same for every game it
// starts, so a game never sees what an earlier one in the same process left in the stores.
//
//     GameRun run;           // declared before the engine, so that it ends after the engine is gone
//     Engine engine(...);
//     run.start(engine);     // before the scene loads
//     loadSceneFile(engine, scene);
#pragma once

namespace atelier {

class Engine;

// Every store back to the start of a run, then bound to `engine`.
void startGameRun(Engine& engine);
// Unbinds the engine and starts every store over, so that nothing points into the ended scene.
void endGameRun();

// A run that ends with its scope.
class GameRun {
public:
    GameRun() = default;
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    void start(Engine& engine);

private:
    bool started_ = false;
};

}  // namespace atelier
