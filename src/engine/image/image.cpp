#include "engine/image/image.h"

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace atelier {

Image Image::filled(int width, int height, int channels, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                    std::uint8_t a) {
    if (width < 0 || height < 0 || (channels != 1 && channels != 3 && channels != 4)) {
        log::error(str("image: cannot fill ", width, "x", height, " with ", channels, " channels"));
        return {};
    }
    // One channel keeps the first value, three the colour, four the colour and alpha.
    const std::uint8_t pixel[4] = {r, g, b, a};
    Image image{width, height, channels, {}};
    image.pixels.resize(std::size_t(width) * std::size_t(height) * std::size_t(channels));
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = pixel[i % std::size_t(channels)];
    return image;
}

}  // namespace atelier
