// A picture from outside: its "atelier-look" text chunk found among arbitrary bytes and read as an
// outfit, checked against the shipped catalogue.
#include "catalogue/parser.h"
#include "dressing/outfit_snapshot.h"
#include "dressing/outfit_text.h"
#include "engine/image/image.h"
#include "fuzz_support.h"
#include "shipped_catalogue.h"

using namespace atelier;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    fuzz::loadShippedCatalogue();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    // The bytes as a whole picture, and as the text of a chunk inside a well-formed one.
    std::optional<std::string> text = pngText(bytes, kLookChunk, kMostOutfitTextBytes);
    if (text && text->size() > kMostOutfitTextBytes) std::abort();
    for (const std::string& candidate : {text.value_or(""), std::string(fuzz::asText(data, size))}) {
        const std::optional<OutfitSnapshot> outfit = outfitFromText(candidate, "fuzz");
        if (!outfit) continue;
        for (int slot = 0; slot < Parser::kSlotCount; ++slot)
            if (const auto& key = outfit->slots[size_t(slot)].item; !key.empty()) findLookItem(key, slot);
    }
    return 0;
}
