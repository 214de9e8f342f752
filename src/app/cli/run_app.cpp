/*
 * Chooses what the process does and returns its exit status. Help and version are answered before
 * any folder is resolved or logging set up; then come the log levels, the paths, the printing of
 * preferences, the log file and at last the headless or the window run. The headless run is driven
 * here frame by frame, with the script player acting around each engine frame.
 */
#include "app/cli/run_app.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <limits>

#include "app/cli/demo_director.h"
#include "app/cli/run_setup.h"
#include "app/cli/run_window.h"
#include "app/game_types/game_run.h"
#include "app/game_types/game_types.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/paths.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/type_registry.h"
#include "engine/scenefile/scene_file.h"
#include "platform/headless/headless_game.h"
#include "platform/headless/script_player.h"

namespace atelier {
namespace {

// Tells a script that could not be read, or that failed while playing, from the status 1 of a
// scene that did not load.
constexpr int kScriptFailed = 2;
constexpr int kHeadlessDefaultFrames = 300;

// Writes one entry a line with tabs between key, kind and value, and returns 1 when the store
// cannot be opened.
int printPrefs(const Paths& paths) {
    PrefStore store;
    if (!store.open(paths.persistentData / "prefs.sqlite")) return 1;
    for (const PrefEntry& e : store.entries()) {
        switch (e.kind) {
            case PrefEntry::Kind::Int:
                std::cout << e.key << "\tint\t" << e.intValue << "\n";
                break;
            case PrefEntry::Kind::Float:
                std::cout << e.key << "\tfloat\t" << toText(e.floatValue) << "\n";
                break;
            case PrefEntry::Kind::Text:
                std::cout << e.key << "\ttext\t" << e.textValue << "\n";
                break;
        }
    }
    return 0;
}

int runHeadless(const AppOptions& options, const Paths& paths) {
    std::optional<std::vector<ScriptCommand>> commands;
    if (options.script) {
        // Read before the game is built, so a bad script ends the run without loading a scene.
        commands = readScriptFile(*options.script);
        if (!commands) return kScriptFailed;
    }
    HeadlessOptions setup;
    setup.scene = startScene(options, paths);
    setup.dataDir = paths.persistentData;
    setup.assets = paths.assets;
    setup.start = SystemClock().now();
    setup.registerTypes = registerAppTypes;
    setup.startRun = startGameRun;
    setup.endRun = endGameRun;
    HeadlessGame game(setup);
    if (!game.loaded()) return 1;

    if (options.openLook) game.input().queue(ScriptedInput::dropFile(options.openLook->string()));
    std::optional<ScriptPlayer> player;
    if (commands) {
        // Moving the commands out leaves the optional itself engaged, so the test of `commands`
        // for the limit below still holds.
        player.emplace(game.engine(), game.input(), game.clock(), std::move(*commands), true);
        player->start();
    }
    // A script without --frames runs until it finishes, quits or fails; with neither, the run ends
    // after 300 frames.
    int limit = options.frames.value_or(commands ? std::numeric_limits<int>::max() : kHeadlessDefaultFrames);
    for (int frame = 0; frame < limit; ++frame) {
        if (player) player->beforeFrame();
        if (!game.engine().runFrame()) break;
        if (!player) continue;
        player->afterFrame();
        // Tested before the finished check, so that a failed script gives status 2 rather than 0.
        if (player->error()) return kScriptFailed;
        if (player->quitRequested() || player->finished()) break;
    }
    log::info(str("headless run ended after ", game.engine().frameCount(), " frames"));
    return 0;
}

}  // namespace

void registerAppTypes() {
    registerEngineTypes();
    registerGameTypes(TypeRegistry::global());
    DemoDirector::registerType();
}

// Expects options that came from parseOptions: the level is dereferenced below without a test.
int runApp(const AppOptions& options) {
    if (options.help) {
        std::cout << usage();
        return 0;
    }
    if (options.version) {
        std::cout << versionLine() << "\n";
        return 0;
    }
    // The terminal shows what --log-level asks for; the file keeps at least the info lines, so that
    // a player's report can come with the whole story.
    const log::Level terminal = *log::parseLevel(options.logLevel);
    log::setStderrLevel(terminal);
    // With the default warn this gives Info, with debug it gives Debug.
    log::setLevel(std::min(terminal, log::Level::Info));
    Paths paths = resolvePaths({options.assets, options.dataDir});
    // Comes before the log file is set, so printing preferences does not open it.
    if (options.printPrefs) return printPrefs(paths);
    if (!log::setFile(paths.persistentData / "atelier.log"))
        log::warn(str("cannot write the log file in ", paths.persistentData.string()));
    log::info(str("assets ", paths.assets.string(), ", data ", paths.persistentData.string()));
    if (options.headless) return runHeadless(options, paths);
    return runWindow(options, paths);
}

}  // namespace atelier
