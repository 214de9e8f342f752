/*
 * Builds paths into the streaming-assets folder and reads their text, choosing between disk and
 * URL fetch by the path alone.
 */
#include "catalogue/streaming_file.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/io/url_fetch.h"
#include "engine/scene/engine.h"
#include "game_services/game_engine.h"

namespace atelier {

std::string streamingPath(std::string_view relative) {
    Engine* engine = gameEngine();
    // Without a bound engine the folder is empty, so "XML/Models.xml" becomes "/XML/Models.xml".
    std::string folder = engine ? engine->paths().streamingAssets.string() : std::string();
    return str(folder, "/", relative);
}

// The path is taken by value: a reference to a caller's temporary could dangle once the routine
// has been suspended.
RoutineOf<std::optional<std::string>> readStreamingText(std::string path) {
    if (path.find("://") == std::string::npos) {
        co_return files::readText(path);  // the file layer logs a failure with its reason
    }
    std::shared_ptr<UrlFetch> fetch = UrlFetch::start(path);
    while (!fetch->isDone())
        co_await nextFrame();
    if (!fetch->succeeded()) {
        log::warn(str("streaming assets: cannot fetch ", path, ": ", fetch->error()));
        co_return std::nullopt;
    }
    co_return fetch->text();
}

}  // namespace atelier
