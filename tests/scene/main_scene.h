// The game's scene loaded headless with the engine's own types only, the way the tests of this folder
// see it: the game's components are named in the file but not registered here, so the loader passes
// over them (one line each) and everything else must load without a word.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/scene/scene_object.h"
#include "platform/headless/headless_game.h"

namespace atelier::testing {

struct LoadedScene {
    std::unique_ptr<HeadlessGame> game;
    std::vector<std::string> warnings;  // every warning written while the scene loaded
};

// A new game on the scene, with its own temporary data folder.
LoadedScene loadMainScene();

// The named object, active or not; fails the test when there is none.
SceneObject& object(HeadlessGame& game, const std::string& name);

// Plays a clip of the object's animation player to its end, forward (from 0, speed 1) or backward
// (from 0.99999, speed -1), the way the game slides its panels.
void playToEnd(HeadlessGame& game, SceneObject& object, const std::string& clip, bool forward);

}  // namespace atelier::testing
