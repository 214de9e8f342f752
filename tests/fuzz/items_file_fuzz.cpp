// The items file: the catalogue's categories, items and their attributes, then their release.
#include "catalogue/my_player.h"
#include "catalogue/parser.h"
#include "fuzz_support.h"

using namespace atelier;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    Parser::reset();
    MyPlayer::myUser = "guest";
    if (Parser::XmlCategories(fuzz::asText(data, size))) Parser::LoadCurrentCategories();
    return 0;
}
