// A check run on JPEG bytes before they reach stb_image. Debian's stb_image 2.27 trusts the symbol
// counts of a Huffman table segment: a damaged file whose counts add up to more than 256 makes it
// write past its tables. The check refuses such a file instead.
#pragma once
#include <cstdint>
#include <span>

namespace atelier {

bool isJpeg(std::span<const std::uint8_t> bytes);

// False when some Huffman table of the file declares more than 256 symbols.
bool jpegHuffmanTablesFit(std::span<const std::uint8_t> bytes);

}  // namespace atelier
