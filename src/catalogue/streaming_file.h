// Data files of the streaming-assets folder (the items file, the hiding rules, the default outfit),
// read the way every platform can: when the folder is behind a URL (its path holds "://", as
// inside an Android package) the text is fetched on a worker and the routine waits frame by frame;
// otherwise the file is read from disk at once, so the whole read happens in the calling frame.
//
//     std::optional<std::string> text = co_await readStreamingText(streamingPath("XML/Models.xml"));
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/routine.h"

namespace atelier {

// The streaming-assets folder of the bound engine joined with `relative` by "/".
std::string streamingPath(std::string_view relative);

// The file's text, or none (logged with the path and the reason) when it cannot be read.
RoutineOf<std::optional<std::string>> readStreamingText(std::string path);

}  // namespace atelier
