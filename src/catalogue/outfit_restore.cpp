#include "catalogue/outfit_restore.h"

#include <optional>
#include <vector>

#include "catalogue/parser.h"
#include "catalogue/streaming_file.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/engine.h"
#include "game_services/game_engine.h"

namespace atelier {
namespace {

// The outfit file holds twelve short lines; anything past this is damage and is not read.
constexpr size_t kMostOutfitBytes = 16 * 1024;

bool outfitWasSaved() {
    PrefStore* prefs = gamePrefs();
    return prefs && prefs->hasKey(Parser::kOutfitSavedKey);
}

std::filesystem::path savedOutfitPath() {
    Engine* engine = gameEngine();
    if (!engine) return {};
    return engine->paths().persistentData / std::string(Parser::kOutfitFile);
}

// The player's saved outfit, when it can be read; at most kMostOutfitBytes of it.
std::optional<std::string> readSavedOutfit() {
    const std::filesystem::path path = savedOutfitPath();
    if (path.empty() || !files::exists(path)) return std::nullopt;
    auto text = files::readTextPrefix(path, kMostOutfitBytes + 1);
    if (text && text->size() > kMostOutfitBytes) {
        log::warn(str("outfit: ", path.string(), " holds more than ", kMostOutfitBytes,
                      " bytes; the rest is not read"));
        text->resize(kMostOutfitBytes);
    }
    return text;
}

void rememberSavedOutfit() {
    if (PrefStore* prefs = gamePrefs()) {
        prefs->setInt(Parser::kOutfitSavedKey, 1);
        prefs->save();
    }
}

// The first start writes the file at once, with slot 0 emptied, and remembers that it did.
void createSavedOutfit() {
    Parser::AddListItem("null", 0, 0);
    rememberSavedOutfit();
}

}  // namespace

Routine restoreOutfit(OutfitRestoreSteps steps, RoutineHandle hidingRules) {
    // The saved file is the player's: it is restored whenever it can be read, also when the
    // preference store lost the key that marks it (a damaged store starts afresh). Only where no
    // readable file exists does the first start's default outfit take its place.
    const bool keyStored = outfitWasSaved();
    std::optional<std::string> text = readSavedOutfit();
    const bool fromSavedFile = text.has_value();
    if (!fromSavedFile) {
        std::string source = streamingPath(Parser::kDefaultOutfitFile);
        text = co_await readStreamingText(source);
        if (!text) log::warn(str("outfit: cannot read ", source, "; the doll starts with an empty outfit"));
    }
    log::info("----- ReadTxtItemDressed -----");
    log::info(printable(text.value_or(""), true));
    Parser::LoadListItem(text.value_or(""));
    if (!keyStored && fromSavedFile) {
        log::warn(str("outfit: \"", Parser::kOutfitSavedKey, "\" was missing; the saved outfit is kept"));
        rememberSavedOutfit();
    } else if (!keyStored) {
        createSavedOutfit();
    }

    // Restored from a copy: putting items on must not see the list change under it.
    std::vector<struct_ItemDressed> saved = Parser::listItemDressed;
    if (steps.readAhead) steps.readAhead(saved);
    // The first item waits for the next frame's end: the start's frame shows the intro, which needs
    // none of it, and the reads ahead go on meanwhile instead of holding that frame up. From there
    // on, an item at the end of every frame.
    co_await nextFrame();
    co_await endOfFrame();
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
