// For the fuzz targets that read their input against the game's own items: the signed-in guest and
// the shipped catalogue, loaded once before the first input (a broken catalogue stops the run).
#pragma once
#include <cstdlib>

#include "catalogue/my_player.h"
#include "catalogue/parser.h"
#include "engine/io/files.h"
#include "fuzz_support.h"

namespace atelier::fuzz {

inline void loadShippedCatalogue() {
    MyPlayer::myUser = "guest";
    auto items = files::readText(sourceDir() / "assets/StreamingAssets" / Parser::kItemsFile);
    if (!items || !Parser::XmlCategories(*items)) std::abort();
    Parser::LoadCurrentCategories();
}

}  // namespace atelier::fuzz
