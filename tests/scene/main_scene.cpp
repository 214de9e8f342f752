/*
 * Loads the main scene into a headless game for the tests, then finds its objects by name and
 * plays their clips, failing the test when an object, player or clip is not there.
 */
#include "main_scene.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace atelier::testing {

LoadedScene loadMainScene() {
    LoadedScene loaded;
    // Opened before the game is made, so that warnings written during the load are caught.
    LogCapture capture;
    HeadlessOptions options;
    options.scene = sourceDir() / "assets/Scenes/Main.scene.xml";
    options.assets = sourceDir() / "assets";
    loaded.game = std::make_unique<HeadlessGame>(options);
    loaded.warnings = capture.warnings();
    return loaded;
}

SceneObject& object(HeadlessGame& game, const std::string& name) {
    SceneObject* found = game.scene().findIncludingInactive(name);
    if (!found) {
        ADD_FAILURE() << "the scene has no object '" << name << "'";
        // Static, so the returned reference stays valid and the test can go on after the failure.
        static SceneObject missing("missing");
        return missing;
    }
    return *found;
}

void playToEnd(HeadlessGame& game, SceneObject& target, const std::string& clip, bool forward) {
    auto* player = target.getComponent<AnimationPlayer>();
    ASSERT_NE(player, nullptr) << target.name() << " has no animation player";
    AnimationState* state = player->state(clip);
    ASSERT_NE(state, nullptr) << target.name() << " has no clip '" << clip << "'";
    state->setNormalizedTime(forward ? 0.0f : 0.99999f);
    state->speed = forward ? 1.0f : -1.0f;
    player->play(clip);
    game.runUntil([&] { return !player->isPlaying(clip); }, 240);
}

}  // namespace atelier::testing
