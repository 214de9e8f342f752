// TextAsset: a data file of the asset library as it was stored (language files, the privacy text).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace atelier {

struct TextAsset {
    std::string name;                 // the file name without folder and extension
    std::string text;                 // the bytes as UTF-8 text, without a leading byte-order mark
    std::vector<std::uint8_t> bytes;  // the file exactly
};

}  // namespace atelier
