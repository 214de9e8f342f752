// Native messages into the running game: each three lines of the input are one message (object,
// method, text; a text of "-" is no text), delivered at the next frame as the activity's would be.
#include <string>

#include "engine/bridge/message_queue.h"
#include "engine/core/text.h"
#include "game_support.h"

using namespace atelier;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    static std::unique_ptr<HeadlessGame> game = [] {
        auto started = fuzz::startGame(fuzz::sourceDir() / "assets/Scenes/Main.scene.xml");
        started->runFrames(150);
        return started;
    }();
    const auto lines = split(fuzz::asText(data, size), "\n");
    for (std::size_t at = 0; at + 2 < lines.size() && at < 24; at += 3) {
        NativeMessage message{lines[at], lines[at + 1], std::nullopt};
        if (lines[at + 2] != "-") message.text = lines[at + 2];
        game->engine().messages().post(std::move(message));
    }
    game->runFrames(2);
    return 0;
}
