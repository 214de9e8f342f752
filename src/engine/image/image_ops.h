// Image operations: turning rows over and changing the channel count, for code that hands pixels
// between the bottom-up Image and a top-down file or API, or between RGB and RGBA consumers.
// A malformed image (pixel count not width * height * channels) gives an empty image and a log line.
#pragma once
#include "engine/image/image.h"

namespace atelier {

// True when the channel count is 1, 3 or 4 and the pixel buffer has exactly the size it declares.
bool isWellFormed(const Image& image);

// The same picture with its rows in the opposite order (bottom-up to top-down and back).
Image flipRows(const Image& image);

// Three channels: alpha is dropped; a one-channel image is read as grey.
Image toRgb(const Image& image);

// Four channels: alpha is 255 where the source has none; a one-channel image is read as grey.
Image toRgba(const Image& image);

// The next level of a mipmap chain: half the size on each axis (never below 1), each pixel the
// mean of the two by two it covers (an odd last column or row is left out; a side of 1 stays 1).
Image halved(const Image& image);

}  // namespace atelier
