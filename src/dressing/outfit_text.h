// The written form of an outfit, as saved looks keep it on disk and pictures carry it in their
// "atelier-look" text chunk: a first line "atelier-look 1", then one line per filled layer slot,
//
//     atelier-look 1
//     1 top05_cream hidden
//     3 dress02_black shown
//     4 bag01_camel shown
//     bag-holder HolderTorbicaRuka
//
// with the slot, the item's look key and whether it shows, and the holder the bag hangs on. A text from
// outside (a picture someone sent) is read defensively: at most kMostOutfitTextBytes, keys of plain letters,
// digits, "_" and
// "-" only, anything else skipped with a log line. The keys are only ever matched against the
// catalogue; nothing in the text names a file or is read as one.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "dressing/outfit_snapshot.h"

namespace atelier {

constexpr size_t kMostOutfitTextBytes = 4096;
// The keyword of the PNG text chunk in which every picture of photo mode carries its outfit.
constexpr const char* kLookChunk = "atelier-look";

std::string outfitToText(const OutfitSnapshot& outfit);
// None, with a log line naming `source`, for a text that is too long or lacks the first line; bad
// slot lines are skipped one by one.
std::optional<OutfitSnapshot> outfitFromText(std::string_view text, std::string_view source);

}  // namespace atelier
