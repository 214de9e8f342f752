// Stored preference values as the game reads them at start: each line of the input is one value
// ("KEY<tab>int|float|text<tab>VALUE") written into the store before the game starts on it and
// plays through its start-up.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/text.h"
#include "engine/prefs/pref_store.h"
#include "game_support.h"

using namespace atelier;

namespace {

void storeValues(const std::filesystem::path& dataDir, std::string_view text) {
    PrefStore store;
    if (!store.open(dataDir / "prefs.sqlite")) std::abort();
    for (const std::string& line : split(text, "\n")) {
        const auto fields = split(line, "\t");
        if (fields.size() != 3) continue;
        if (fields[1] == "int") {
            if (auto value = parseInt(fields[2])) store.setInt(fields[0], *value);
        } else if (fields[1] == "float") {
            if (auto value = parseFloat(fields[2])) store.setFloat(fields[0], *value);
        } else {
            store.setString(fields[0], fields[2]);
        }
    }
    store.save();
    store.close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    static const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / str("atelier-fuzz-prefs-", getpid());
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    storeValues(dataDir, fuzz::asText(data, size));
    {
        auto game = fuzz::startGame(fuzz::sourceDir() / "assets/Scenes/Main.scene.xml", dataDir);
        game->runFrames(150);
    }
    std::filesystem::remove_all(dataDir);
    return 0;
}
