// The saved outfit file, checked against the shipped catalogue.
#include "catalogue/my_player.h"
#include "catalogue/parser.h"
#include "engine/io/files.h"
#include "fuzz_support.h"

using namespace atelier;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    MyPlayer::myUser = "guest";
    auto items = files::readText(fuzz::sourceDir() / "assets/StreamingAssets" / Parser::kItemsFile);
    if (!items || !Parser::XmlCategories(*items)) std::abort();
    Parser::LoadCurrentCategories();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Parser::listItemDressed.clear();
    Parser::LoadListItem(fuzz::asText(data, size));
    if (Parser::listItemDressed.size() != std::size_t(Parser::kSlotCount)) std::abort();
    return 0;
}
