// Pictures for the image tests: a pattern in which every byte differs from its neighbours, so that
// a swapped row, a shifted stride or a lost channel shows in a pixel comparison.
#pragma once
#include "engine/image/image.h"

namespace atelier::testing {

inline Image patternImage(int width, int height, int channels) {
    Image image{width, height, channels, {}};
    image.pixels.resize(std::size_t(width) * std::size_t(height) * std::size_t(channels));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                image.at(x, y)[c] = std::uint8_t(x * 7 + y * 53 + c * 101);
    return image;
}

}  // namespace atelier::testing
