// Depth pictures of generated models for the fit and layering tests: each pixel keeps the nearest
// surface towards the viewer (-infinity where there is none), drawn with the generator's own
// triangle rasterizer, so that a test can tell what shows in front of what.
#pragma once
#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

#include "tools/modelgen/raster.h"
#include "tools/modelgen/tri_mesh.h"

namespace atelier::modelgen {

struct View {
    const char* name;
    vec3 right, up, towards;
};

// Seen with the viewer turned `turn` radians about the vertical, going round to her left.
inline View turned(const char* name, float turn) {
    return {name, {glm::cos(turn), 0, -glm::sin(turn)}, {0, 1, 0}, {glm::sin(turn), 0, glm::cos(turn)}};
}

// `pictureWidth` x `pictureHeight` pixels of `metresAPixel`, centred on `middle` whichever way
// it is seen.
struct DepthPicture {
    DepthPicture(int pictureWidth, int pictureHeight, float metresAPixel, vec3 middle)
        : width(pictureWidth),
          height(pictureHeight),
          pixel(metresAPixel),
          centre(middle),
          z(std::size_t(pictureWidth) * std::size_t(pictureHeight), -std::numeric_limits<float>::infinity()) {
    }

    float at(int x, int y) const { return z[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }

    // Front faces only, unless `bothSides` (hair cards show from either side).
    void draw(const TriMesh& mesh, const View& view, bool bothSides = false) {
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            vec3 s[3];
            for (int k = 0; k < 3; ++k) {
                const vec3 p = mesh.positions[mesh.indices[t + std::size_t(k)]] - centre;
                s[k] = vec3(glm::dot(p, view.right) / pixel + float(width) * 0.5f,
                            glm::dot(p, view.up) / pixel + float(height) * 0.5f, glm::dot(p, view.towards));
            }
            const float area = doubledArea(s);
            if (area == 0 || (area < 0 && !bothSides)) continue;
            rasterize(s, area, width, height, [&](int x, int y, float w0, float w1, float w2) {
                float& stored = z[std::size_t(y) * std::size_t(width) + std::size_t(x)];
                stored = std::max(stored, w0 * s[0].z + w1 * s[1].z + w2 * s[2].z);
            });
        }
    }

    int width, height;
    float pixel;
    vec3 centre;
    std::vector<float> z;
};

}  // namespace atelier::modelgen
