// The saved outfit file, checked against the shipped catalogue.
#include "catalogue/parser.h"
#include "fuzz_support.h"
#include "shipped_catalogue.h"

using namespace atelier;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    fuzz::loadShippedCatalogue();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The list is static and outlives each input, so it is emptied to keep one run's entries out
    // of the next.
    Parser::listItemDressed.clear();
    Parser::LoadListItem(fuzz::asText(data, size));
    // Whatever the text holds, loading must leave exactly one entry per slot.
    if (Parser::listItemDressed.size() != std::size_t(Parser::kSlotCount)) std::abort();
    return 0;
}
