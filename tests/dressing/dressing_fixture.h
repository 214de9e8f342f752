// A small dress-up screen to put items on through the controller: the scene and the asset folder of
// tests/dressing/fixtures, with the game's types, run headless on a data folder that can be kept
// for a second start.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "catalogue/main_class.h"
#include "catalogue/parser.h"
#include "engine/scene/scene_object.h"
#include "support/game_fixture.h"
#include "support/wear_item.h"

namespace atelier::testing {

inline std::unique_ptr<HeadlessGame> startDressUp(const std::filesystem::path& dataDir) {
    HeadlessOptions options = gameOptions(sourceDir() / "tests/dressing/fixtures/dress_up.scene.xml");
    options.assets = sourceDir() / "tests/dressing/fixtures/assets";
    options.dataDir = dataDir;
    return startGame(std::move(options));
}

inline MainClass& mainClass(HeadlessGame& game) {
    return *findMainClass(game.scene());
}

// Runs frames until the saved outfit is back on.
inline bool waitForRestore(HeadlessGame& game) {
    return game.runUntil([&] { return !mainClass(game).isIncialSetItem; }, 120);
}

inline SceneObject* dollPart(HeadlessGame& game, const std::string& part) {
    SceneObject* doll = game.scene().findIncludingInactive("Devojka_Telo_Smooth_Renamed");
    return doll ? doll->findChild(part) : nullptr;
}

inline bool partShown(HeadlessGame& game, const std::string& part) {
    SceneObject* object = dollPart(game, part);
    return object && object->activeSelf();
}

inline std::string slotName(HeadlessGame& game, int slot) {
    SceneObject* object = mainClass(game).listSceneObject.at(size_t(slot));
    return object ? object->name() : std::string("<none>");
}

// Puts item `position` of the visible category on, as a tap on its tile does once the category
// is open, and runs the frames that the routine takes.
inline void wear(HeadlessGame& game, int category, int position) {
    wear(game, Pick{category, position});
}

}  // namespace atelier::testing
