// Scene files: objects, components and their fields, inline assets, references; the loaded scene
// then runs a few frames, so that what was built is woken and updated too.
#include <string>

#include "engine/scenefile/scene_file.h"
#include "game_support.h"

using namespace atelier;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    static std::unique_ptr<HeadlessGame> game = fuzz::startGame({});
    if (loadSceneText(game->engine(), fuzz::asText(data, size), "fuzz.scene.xml")) game->runFrames(3);
    return 0;
}
