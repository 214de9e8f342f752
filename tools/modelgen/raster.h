// The one triangle rasterizer of the generator's CPU pictures (the previews, the item tiles and the
// layering tests' depth views): which pixel centres a triangle covers and with what weights.
#pragma once
#include <algorithm>
#include <cmath>

#include "tools/modelgen/tri_mesh.h"

namespace atelier::modelgen {

// Twice the signed area of a triangle in picture space: positive when its corners run
// counter-clockwise with y up, which is how a side facing the viewer comes out.
inline float doubledArea(const vec3 s[3]) {
    return (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
}

// Calls onPixel(x, y, w0, w1, w2) for every pixel of a width x height picture whose centre lies in
// the triangle `s` (x and y in pixels; z is left to the caller), with the corners' barycentric
// weights. `area` is doubledArea(s), not zero; either sign is drawn, the caller chooses the sides.
template <class OnPixel>
void rasterize(const vec3 s[3], float area, int width, int height, OnPixel&& onPixel) {
    const int xa = std::max(0, int(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
    const int xb = std::min(width - 1, int(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
    const int ya = std::max(0, int(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
    const int yb = std::min(height - 1, int(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
    for (int y = ya; y <= yb; ++y) {
        for (int x = xa; x <= xb; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            const float w0 = ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
            const float w1 = ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
            const float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            onPixel(x, y, w0, w1, w2);
        }
    }
}

}  // namespace atelier::modelgen
