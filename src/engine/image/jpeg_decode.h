// The JPEG half of decodeImage (image.h), on its own for the PNG/JPEG dispatch.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/image/image.h"

namespace atelier {

// True when the bytes open with a JPEG start-of-image marker followed by another marker.
bool isJpeg(std::span<const std::uint8_t> bytes);

// Rows bottom-up, 3 channels when `keepRgb`, else 4 with alpha 255. None for a damaged, truncated
// or oversized file, with the decoder's reason in `error`.
std::optional<Image> decodeJpeg(std::span<const std::uint8_t> bytes, std::string* error, bool keepRgb);

}  // namespace atelier
