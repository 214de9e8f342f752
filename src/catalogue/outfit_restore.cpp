#include "catalogue/outfit_restore.h"

#include <optional>
#include <vector>

#include "catalogue/game_engine.h"
#include "catalogue/parser.h"
#include "catalogue/streaming_file.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/engine.h"

namespace atelier {
namespace {

bool outfitWasSaved() {
    PrefStore* prefs = gamePrefs();
    return prefs && prefs->hasKey(Parser::kOutfitSavedKey);
}

// The saved file once it exists; the default outfit before that, or when it went missing.
std::string outfitSource() {
    Engine* engine = gameEngine();
    if (engine && outfitWasSaved()) {
        std::filesystem::path saved = engine->paths().persistentData / std::string(Parser::kOutfitFile);
        if (files::exists(saved)) return saved.string();
    }
    return streamingPath(Parser::kDefaultOutfitFile);
}

// The first start writes the file at once, with slot 0 emptied, and remembers that it did.
void createSavedOutfit() {
    Parser::AddListItem("null", 0, 0);
    if (PrefStore* prefs = gamePrefs()) {
        prefs->setInt(Parser::kOutfitSavedKey, 1);
        prefs->save();
    }
}

}  // namespace

Routine restoreOutfit(OutfitRestoreSteps steps, RoutineHandle hidingRules) {
    std::string source = outfitSource();
    std::optional<std::string> text = co_await readStreamingText(source);
    if (!text) log::warn(str("outfit: cannot read ", source, "; the doll starts with an empty outfit"));
    log::info("----- ReadTxtItemDressed -----");
    log::info(text.value_or(""));
    Parser::LoadListItem(text.value_or(""));
    if (!outfitWasSaved()) createSavedOutfit();

    // Restored from a copy: putting items on must not see the list change under it.
    std::vector<struct_ItemDressed> saved = Parser::listItemDressed;
    co_await hidingRules;
    for (const struct_ItemDressed& entry : saved) {
        if (entry.itemName == "null") continue;
        log::info(str("IzaberiItem(tempItem.itemName, tempItem.category) = ", entry.itemName, ", ",
                      entry.category));
        if (steps.putOn) steps.putOn(entry.itemName, entry.category);
        co_await endOfFrame();
    }
    if (steps.finish) steps.finish();
}

}  // namespace atelier
