// The skin's fine relief for "SminkaTexture/SkinDetail": pores and the criss-cross of fine
// wrinkles as a tangent-space normal map (RGB, x along the picture's width, y towards its top, z
// out of the skin, each from -1 to 1 as 0 to 255) that repeats seamlessly on both axes. The doll's
// skin materials tile it over her in model space (the renderer projects it from three sides), so
// it needs no texture coordinates of the body's own; it is subtle on purpose and only reads close up.
#pragma once
#include "engine/image/image.h"

namespace atelier::artgen {

// A size x size tile: its pores lie about size / 40 pixels apart, its fine wrinkles about size / 20.
Image makeSkinDetail(int size = 256);

}  // namespace atelier::artgen
