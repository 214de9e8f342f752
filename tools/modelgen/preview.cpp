/*
 * Draws models on the CPU as three shaded views in one picture. gather flattens the models into a
 * single list of world-space triangles that point into a shared store of decoded textures.
 * drawView then projects that list along the axes it is given, rasterizes it against a depth
 * buffer of its own and fills its third of the image. The texture store has to outlive the
 * triangle list.
 */
#include "tools/modelgen/preview.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

#include "tools/modelgen/raster.h"

namespace atelier::modelgen {

namespace {

struct Triangle {
    vec3 p[3];
    vec3 n[3];
    vec2 uv[3];
    vec3 colour;
    const Image* texture = nullptr;
    bool strands = false;  // a strand card: seen from both sides, drawn where its picture covers
};

const std::uint8_t* texel(const Image& image, vec2 uv) {
    // Subtracting the floor repeats the picture: u = -0.25 becomes 0.75, column 3 of 4. The clamp
    // catches a tiny negative u, whose fraction rounds to 1.0 and would land one column past the
    // end. The image must not be empty.
    const int x = std::clamp(int((uv.x - std::floor(uv.x)) * float(image.width)), 0, image.width - 1);
    const int y = std::clamp(int((uv.y - std::floor(uv.y)) * float(image.height)), 0, image.height - 1);
    return image.at(x, y);
}

vec3 sample(const Image& image, vec2 uv) {
    const std::uint8_t* px = texel(image, uv);
    return vec3(px[0], px[1], px[2]) / 255.0f;
}

bool covered(const Image& image, vec2 uv) {
    return image.channels < 4 || texel(image, uv)[3] >= 128;
}

std::vector<Triangle> gather(const std::vector<PreviewModel>& models, std::deque<Image>& textures) {
    std::vector<Triangle> out;
    for (const auto& item : models) {
        // Where this model's materials start in the shared store: after a first model with 3
        // materials, material 1 of the second is entry 4.
        const std::size_t first = textures.size();
        for (const auto& material : item.model->materials) {
            auto decoded = material.texturePng.empty() ? std::nullopt : decodeImage(material.texturePng);
            // A missing or undecodable picture still takes an entry, an empty one, or the indices
            // of later materials would slip.
            textures.push_back(decoded ? *decoded : Image{});
        }
        // The inverse transpose keeps normals at right angles to an unevenly scaled surface:
        // stretched by 2 in x, the normal (1, 1, 0) becomes (0.5, 1, 0) before normalizing. The
        // transform has to be invertible.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.transform)));
        for (const auto& node : item.model->nodes) {
            for (const auto& sub : node.submeshes) {
                const ModelMaterial& material = item.model->materials[std::size_t(sub.material)];
                const vec3 colour = vec3(material.color);
                const Image& texture = textures[first + std::size_t(sub.material)];
                // The texture is required because drawView follows a strand card's texture pointer
                // without a check.
                const bool strands = material.name.ends_with(kHairMaterialSuffix) && !texture.empty();
                const TriMesh& m = sub.mesh;
                for (std::size_t t = 0; t < m.indices.size(); t += 3) {
                    Triangle tri;
                    tri.colour = colour;
                    tri.texture = texture.empty() ? nullptr : &texture;
                    tri.strands = strands;
                    for (int k = 0; k < 3; ++k) {
                        tri.p[k] = vec3(item.transform * glm::vec4(m.positions[m.indices[t + k]], 1));
                        tri.n[k] = glm::normalize(normalMatrix * m.normals[m.indices[t + k]]);
                        tri.uv[k] = m.uvs[m.indices[t + k]];
                    }
                    out.push_back(tri);
                }
            }
        }
    }
    return out;
}

// One view: `right` and `up` span the picture, `towards` points at the viewer.
void drawView(const std::vector<Triangle>& tris, Image& image, int x0, int width, vec3 right, vec3 up,
              vec3 towards, const Box3& box) {
    const int height = image.height;
    const vec3 centre = (box.lo + box.hi) * 0.5f;
    const vec3 size = box.hi - box.lo;
    const float across = std::max(std::abs(glm::dot(size, right)), 1e-3f);
    // The tighter fit wins, with 4% to spare. For a view 400 wide and 800 high and a box 0.5 by
    // 1.7, the height allows 452 pixels a metre and the width 769, so 452 is used.
    const float scale =
        std::min(float(height) / (std::abs(glm::dot(size, up)) * 1.04f), float(width) / (across * 1.04f));
    std::vector<float> depth(std::size_t(width) * height, -std::numeric_limits<float>::infinity());
    // In view axes (right, up, towards), so the light comes from the same side of the picture in
    // each view.
    const vec3 light = glm::normalize(vec3(0.4f, 0.6f, 0.7f));
    for (const auto& tri : tris) {
        vec3 s[3];
        for (int k = 0; k < 3; ++k) {
            const vec3 d = tri.p[k] - centre;
            s[k] = vec3(float(width) * 0.5f + glm::dot(d, right) * scale,
                        float(height) * 0.5f + glm::dot(d, up) * scale, glm::dot(d, towards));
        }
        const float area = doubledArea(s);
        // A zero area must stop here, since rasterize divides by it.
        if (area == 0 || (area < 0 && !tri.strands)) continue;  // facing away: the renderer culls these too
        rasterize(s, area, width, height, [&](int x, int y, float w0, float w1, float w2) {
            const float z = w0 * s[0].z + w1 * s[1].z + w2 * s[2].z;
            float& stored = depth[std::size_t(y) * width + x];
            if (z <= stored) return;
            const vec2 uv = w0 * tri.uv[0] + w1 * tri.uv[1] + w2 * tri.uv[2];
            // Tested before the depth is stored, so that a see-through pixel of a card does not
            // hide what lies behind it.
            if (tri.strands && !covered(*tri.texture, uv)) return;
            stored = z;
            const vec3 n = glm::normalize(w0 * tri.n[0] + w1 * tri.n[1] + w2 * tri.n[2]);
            vec3 viewNormal(glm::dot(n, right), glm::dot(n, up), glm::dot(n, towards));
            if (area < 0) viewNormal = -viewNormal;
            const float shade = 0.35f + 0.65f * std::max(0.0f, glm::dot(viewNormal, light));
            vec3 albedo = tri.colour;
            if (tri.texture) albedo *= sample(*tri.texture, uv);
            const vec3 c = glm::clamp(albedo * shade, vec3(0), vec3(1));
            std::uint8_t* out = image.at(x0 + x, y);
            for (int ch = 0; ch < 3; ++ch)
                out[ch] = std::uint8_t(c[ch] * 255.0f);
        });
    }
}

}  // namespace

Image renderPreview(const std::vector<PreviewModel>& models, int height, const Box3* focus) {
    std::deque<Image> textures;  // stays put while triangles point into it
    const std::vector<Triangle> tris = gather(models, textures);
    Box3 box{vec3(1e9f), vec3(-1e9f)};
    for (const auto& tri : tris)
        for (const auto& p : tri.p)
            box = box.united({p, p});
    if (focus) box = *focus;
    const int width = height / 2;
    Image image = Image::filled(width * 3, height, 3, 236, 232, 240);
    drawView(tris, image, 0, width, vec3(1, 0, 0), vec3(0, 1, 0), vec3(0, 0, 1), box);
    // In these three calls right x up equals towards. A mirrored set would turn the sign of
    // doubledArea and cull the sides that should show.
    drawView(tris, image, width, width, vec3(0, 0, -1), vec3(0, 1, 0), vec3(1, 0, 0), box);
    drawView(tris, image, 2 * width, width, vec3(-1, 0, 0), vec3(0, 1, 0), vec3(0, 0, -1), box);
    return image;
}

}  // namespace atelier::modelgen
