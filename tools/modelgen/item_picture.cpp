/*
 * Draws models triangle by triangle, as an orthographic view into a square picture. gather turns
 * the models into triangles in the picture's space, frameOf fits them to the square, and
 * renderModelPicture fills a depth and a colour buffer with several samples per pixel, then
 * averages them down. Samples are shaded as they pass the depth test, so a nearer triangle drawn
 * later overwrites them. Colours come in and are stored sRGB encoded, with the lighting done in
 * linear light between. Triangles point at surfaces, which point at textures and patterns, so none
 * of these may move while drawing.
 */
#include "tools/modelgen/item_picture.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

#include "tools/modelgen/raster.h"

namespace atelier::modelgen {

namespace {

constexpr int kSamples = 3;  // per pixel along each axis
constexpr float kPi = 3.14159265f;

// The game's lights and their colours, as its lit shader has them, in the picture's space.
const vec3 kKeyDirection = glm::normalize(vec3(-0.5f, 0.6f, 0.75f));
const vec3 kFillDirection = glm::normalize(vec3(1.0f, 0.1f, 0.4f));
const vec3 kRimDirection = glm::normalize(vec3(0.7f, 0.45f, -0.6f));
const vec3 kKey(0.90f, 0.87f, 0.84f), kFill(0.22f, 0.24f, 0.28f), kRim(0.50f, 0.55f, 0.62f);
const vec3 kSky(0.30f, 0.31f, 0.34f), kGround(0.20f, 0.18f, 0.17f);

// A grey pattern and its halvings, so that a pattern seen small is averaged as the game's mipmaps
// average it rather than sampled into noise.
struct Pattern {
    std::vector<Image> levels;
};

// Halves until one side is a single texel: 256 x 256 gives nine levels, 256 x 64 gives seven and
// ends at 4 x 1. Only the first channel is read. An odd side drops its last row or column, which
// keeps the 2 x 2 reads inside the image.
Pattern patternOf(const Image& image) {
    Pattern out;
    out.levels.push_back(image);
    while (out.levels.back().width > 1 && out.levels.back().height > 1) {
        // This reference points into the vector that the push_back below may reallocate, so it is
        // taken anew in each round and not used after the push.
        const Image& above = out.levels.back();
        Image half = Image::filled(above.width / 2, above.height / 2, 1, 0, 0, 0, 0);
        for (int y = 0; y < half.height; ++y) {
            for (int x = 0; x < half.width; ++x) {
                int sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum += above.at(2 * x + (k & 1), 2 * y + (k >> 1))[0];
                // The 2 rounds to nearest instead of down: texels 1, 1, 2 and 2 sum to 6 and give
                // 2.
                half.at(x, y)[0] = std::uint8_t((sum + 2) / 4);
            }
        }
        out.levels.push_back(std::move(half));
    }
    return out;
}

struct Surface {
    vec3 colour{1};
    const Pattern* pattern = nullptr;  // grey, tinted by the colour
    const Image* texture = nullptr;    // the material's own picture
    float tiling = 1;
    float roughness = 0.7f;
    float metallic = 0;
};

// Corners after the picture's rotation: x and y still in model units, z growing towards the
// viewer.
struct Triangle {
    vec3 p[3];
    vec3 n[3];
    vec2 uv[3];
    const Surface* surface = nullptr;
};

// The pattern's level whose texels are about the size of one sample on this triangle.
int patternLevel(const Triangle& tri, float screenArea) {
    const Surface& surface = *tri.surface;
    if (!surface.pattern) return 0;
    // The cross product measures the triangle's extent in uv. Tiling counts twice because it
    // stretches both axes.
    const vec2 a = tri.uv[1] - tri.uv[0], b = tri.uv[2] - tri.uv[0];
    const Image& full = surface.pattern->levels.front();
    const float texels = std::abs(a.x * b.y - a.y * b.x) * surface.tiling * surface.tiling *
                         float(full.width) * float(full.height);
    // The area is negative for triangles seen from behind, hence the abs; the floor keeps a sliver
    // from dividing by zero.
    const float perSample = texels / std::max(std::abs(screenArea), 1e-6f);
    if (perSample <= 1) return 0;
    // Each level has a quarter of the texels of the one before, so the level is half the base-2
    // logarithm: 16 texels per sample give level 2. Patterns seen smaller than the last level stay
    // on it.
    return std::min(int(0.5f * std::log2(perSample)), int(surface.pattern->levels.size()) - 1);
}

float toLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
// The clamp comes first because pow has no real result for a negative base, and the result must
// fit a byte later.
float toSrgb(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// The shader's tone curve: a small toe, then a soft shoulder above 0.76.
vec3 toneMap(vec3 colour) {
    const float low = std::min({colour.r, colour.g, colour.b});
    // Taking the same amount from all three channels keeps their differences. Below 0.08 the
    // lowest channel ends at 6.25 times its square, so 0.04 becomes 0.01 and 0 stays 0; at 0.08
    // both branches subtract 0.04, so the curve has no step.
    colour -= low < 0.08f ? low - 6.25f * low * low : 0.04f;
    const float peak = std::max({colour.r, colour.g, colour.b});
    constexpr float start = 0.76f, d = 1.0f - start;
    if (peak < start) return colour;
    // Meets the straight part at 0.76 and approaches 1 without passing it: a peak of 1.0 becomes 1
    // - 0.0576 / 0.48 = 0.88. Scaling the whole colour by the same ratio keeps its hue.
    const float newPeak = 1.0f - d * d / (peak + d - start);
    colour *= newPeak / peak;
    // The more the peak was pressed down, the more the colour fades towards white, about 2% for a
    // peak of 1.0, so very bright colours do not stay fully saturated.
    const float g = 1.0f - 1.0f / (0.15f * (peak - newPeak) + 1.0f);
    return glm::mix(colour, vec3(newPeak), g);
}

// Nearest texel, repeating in both directions: a coordinate of -0.25 reads at 0.75. The clamp
// catches a tiny negative coordinate, whose fraction rounds up to exactly 1 and would index one
// past the end.
vec3 texel(const Image& image, vec2 uv, bool grey) {
    const int x = std::clamp(int((uv.x - std::floor(uv.x)) * float(image.width)), 0, image.width - 1);
    const int y = std::clamp(int((uv.y - std::floor(uv.y)) * float(image.height)), 0, image.height - 1);
    const std::uint8_t* px = image.at(x, y);
    if (grey) return vec3(float(px[0]) / 255.0f);
    return vec3(px[0], px[1], px[2]) / 255.0f;
}

// GGX highlight, with `a` the squared roughness. The visibility term already contains the division
// by 4 * nol * nov, so the caller must not divide again. The caller also keeps nol and nov above
// zero, or the denominator could vanish.
float specularGgx(float a, float noh, float nov, float nol) {
    const float a2 = a * a;
    const float f = noh * noh * (a2 - 1) + 1;
    const float distribution = a2 / (kPi * f * f);
    const float visibility =
        0.5f / (nol * std::sqrt(nov * nov * (1 - a2) + a2) + nov * std::sqrt(nol * nol * (1 - a2) + a2));
    return distribution * visibility;
}

vec3 directLight(vec3 albedo, vec3 f0, float roughness, float metallic, vec3 n, vec3 l, vec3 radiance,
                 bool withSpecular) {
    const float ndl = glm::dot(n, l);
    constexpr float wrap = 0.12f;
    // The wrap lets diffuse light reach a little past the terminator: a surface edge-on to the
    // light still gets 0.12 / 1.12, about 11%, and it ends at a cosine of -0.12. Metals have no
    // diffuse part.
    const vec3 colour = albedo * (1 - metallic) * std::max((ndl + wrap) / (1 + wrap), 0.0f);
    const float nol = std::max(ndl, 0.0f);
    if (!withSpecular || nol <= 0) return colour * radiance;
    // The view is orthographic, so one view direction serves the whole picture.
    const vec3 v(0, 0, 1);
    const float nov = std::max(n.z, 1e-3f);
    const vec3 h = glm::normalize(l + v);
    const float voh = std::max(glm::dot(v, h), 0.0f);
    const vec3 fresnel = f0 + (vec3(1) - f0) * std::pow(1 - voh, 5.0f);
    const float a = roughness * roughness;
    const vec3 specular = fresnel * specularGgx(a, std::max(glm::dot(n, h), 0.0f), nov, nol);
    // The diffuse part leaves out the usual division by pi, so the highlight is multiplied by pi
    // to stay in proportion.
    return (colour + specular * kPi * nol) * radiance;
}

// `base` is sRGB encoded, with pattern and texture already multiplied in. `n` must be of unit
// length and face the viewer, as renderModelPicture arranges.
vec3 shade(const Surface& s, vec3 base, vec3 n) {
    const vec3 albedo(toLinear(base.r), toLinear(base.g), toLinear(base.b));
    // A roughness of zero would shrink the highlight to a point of unbounded brightness.
    const float roughness = std::clamp(s.roughness, 0.06f, 1.0f);
    // Non-metals reflect 4% head-on without colour; metals reflect in their own colour.
    const vec3 f0 = glm::mix(vec3(0.04f), albedo, s.metallic);
    vec3 colour = directLight(albedo, f0, roughness, s.metallic, n, kKeyDirection, kKey, true);
    colour += directLight(albedo, f0, roughness, s.metallic, n, kFillDirection, kFill, false);
    colour += albedo * (1 - s.metallic) * glm::mix(kGround, kSky, n.y * 0.5f + 0.5f);
    const float nov = std::max(n.z, 0.0f);
    const vec3 reflected = glm::reflect(vec3(0, 0, -1), n);
    const vec3 sharp = glm::mix(kGround, vec3(1.25f), glm::smoothstep(-0.1f, 0.75f, reflected.y));
    const vec3 studio = glm::mix(sharp, 0.5f * (kSky + kGround) * 1.6f, roughness * roughness);
    const vec3 envFresnel = f0 + (glm::max(vec3(1 - roughness), f0) - f0) * std::pow(1 - nov, 5.0f);
    colour += envFresnel * studio * (0.35f + 0.65f * s.metallic);
    // Grows from nothing where the surface faces the viewer to full at the outline. The 0.6 lets
    // it spread beyond the side that faces the rim light.
    const float rim = std::pow(1 - nov, 3.0f) * std::clamp(glm::dot(n, kRimDirection) + 0.6f, 0.0f, 1.0f);
    colour += kRim * rim * (vec3(0.15f) + 0.85f * albedo);
    colour = toneMap(colour);
    return vec3(toSrgb(colour.r), toSrgb(colour.g), toSrgb(colour.b));
}

std::vector<Triangle> gather(const std::vector<PictureModel>& models, const glm::mat3& rotation,
                             std::deque<Surface>& surfaces, std::deque<Image>& textures,
                             std::deque<Pattern>& patterns) {
    std::vector<Triangle> out;
    for (const auto& item : models) {
        // The model's materials are appended in order from here, so a material's index plus
        // `first` finds its surface even when several models share the list.
        const std::size_t first = surfaces.size();
        for (const auto& material : item.model->materials) {
            Surface s;
            s.colour = vec3(material.color);
            s.roughness = material.roughness;
            s.metallic = material.metallic;
            if (!material.texturePng.empty()) {
                auto decoded = decodeImage(material.texturePng);
                // A picture that fails to decode leaves the pointer null, and the material shows
                // its plain colour.
                if (decoded) s.texture = &textures.emplace_back(std::move(*decoded));
            }
            surfaces.push_back(s);
        }
        for (const auto& tint : item.tints) {
            if (tint.material < 0 || std::size_t(tint.material) >= item.model->materials.size()) continue;
            // Changes the surface before any triangle uses it. The material's own texture stays
            // and is multiplied with the tint; a later tint of the same material replaces an
            // earlier one.
            Surface& s = surfaces[first + std::size_t(tint.material)];
            s.colour = tint.colour;
            s.pattern = tint.pattern && !tint.pattern->empty()
                            ? &patterns.emplace_back(patternOf(*tint.pattern))
                            : nullptr;
            s.tiling = tint.tiling;
        }
        for (const auto& node : item.model->nodes) {
            for (const auto& sub : node.submeshes) {
                const TriMesh& m = sub.mesh;
                for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
                    Triangle tri;
                    tri.surface = &surfaces[first + std::size_t(sub.material)];
                    for (int k = 0; k < 3; ++k) {
                        const std::uint32_t v = m.indices[t + std::size_t(k)];
                        tri.p[k] = rotation * m.positions[v];
                        // The matrix is a pure rotation, so it serves for normals too and keeps
                        // their length.
                        tri.n[k] = rotation * m.normals[v];
                        tri.uv[k] = m.uvs[v];
                    }
                    out.push_back(tri);
                }
            }
        }
    }
    return out;
}

struct Frame {
    vec2 centre{0};
    float scale = 1;  // samples per metre
};

Frame frameOf(const std::vector<Triangle>& tris, int samples, float fill) {
    vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const auto& tri : tris) {
        for (const auto& p : tri.p) {
            lo = glm::min(lo, vec2(p));
            hi = glm::max(hi, vec2(p));
        }
    }
    if (tris.empty()) return {};
    // The least size keeps a flat or single-point model from dividing by zero.
    const vec2 size = glm::max(hi - lo, vec2(1e-4f));
    // The longer side decides. With 300 samples, a fill of 0.8 and a model 0.6 by 1.2 m the scale
    // is 240 / 1.2 = 200, so the height covers 240 samples.
    return {(lo + hi) * 0.5f, fill * float(samples) / std::max(size.x, size.y)};
}

}  // namespace

glm::mat3 pictureRotation(const PictureView& view) {
    const float cy = std::cos(view.yaw), sy = std::sin(view.yaw);
    const float cp = std::cos(view.pitch), sp = std::sin(view.pitch);
    // Columns: where the model's x, y and z axes go. The yaw turns +x towards the viewer (+z),
    // the pitch then tips the top of the model towards the viewer.
    const glm::mat3 yaw(vec3(cy, 0, sy), vec3(0, 1, 0), vec3(-sy, 0, cy));
    const glm::mat3 pitch(vec3(1, 0, 0), vec3(0, cp, sp), vec3(0, -sp, cp));
    // The yaw acts first. The other way round, the tilt would turn along with the model instead of
    // staying towards the viewer.
    return pitch * yaw;
}

Image renderModelPicture(const std::vector<PictureModel>& models, const PictureView& view, int size,
                         float fill) {
    std::deque<Surface> surfaces;  // stay put while triangles point into them
    std::deque<Image> textures;
    std::deque<Pattern> patterns;
    const std::vector<Triangle> tris = gather(models, pictureRotation(view), surfaces, textures, patterns);
    const int n = size * kSamples;
    const Frame frame = frameOf(tris, n, fill);
    // Minus infinity marks a sample that nothing covers; the averaging below relies on that mark.
    std::vector<float> depth(std::size_t(n) * std::size_t(n), -std::numeric_limits<float>::infinity());
    std::vector<vec3> colour(depth.size(), vec3(0));
    for (const auto& tri : tris) {
        vec3 s[3];
        for (int k = 0; k < 3; ++k) {
            const vec2 xy = (vec2(tri.p[k]) - frame.centre) * frame.scale + vec2(float(n) * 0.5f);
            s[k] = vec3(xy, tri.p[k].z);
        }
        const float area = doubledArea(s);
        if (std::abs(area) < 1e-9f) continue;
        // Both sides are drawn: the inside of a garment, seen through its openings, lies in shade.
        const bool inside = area < 0;
        const int level = patternLevel(tri, 0.5f * area);
        rasterize(s, area, n, n, [&](int x, int y, float w0, float w1, float w2) {
            const float z = w0 * s[0].z + w1 * s[1].z + w2 * s[2].z;
            const std::size_t at = std::size_t(y) * std::size_t(n) + std::size_t(x);
            // Larger z is nearer. At equal depth the triangle drawn first stays.
            if (z <= depth[at]) return;
            depth[at] = z;
            const Surface& surface = *tri.surface;
            vec3 normal = glm::normalize(w0 * tri.n[0] + w1 * tri.n[1] + w2 * tri.n[2]);
            if (inside) normal = -normal;
            // An interpolated normal can lean away from the viewer though its triangle faces it.
            // This lifts it just past edge-on: a z of -0.4 becomes -0.4 + 0.404 = 0.004 before
            // normalizing.
            if (normal.z < 0) normal = glm::normalize(normal - 1.01f * normal.z * vec3(0, 0, 1));
            const vec2 uv = w0 * tri.uv[0] + w1 * tri.uv[1] + w2 * tri.uv[2];
            vec3 base = surface.colour;
            if (surface.pattern)
                base *= texel(surface.pattern->levels[std::size_t(level)], uv * surface.tiling, true);
            if (surface.texture) base *= texel(*surface.texture, uv, false);
            colour[at] = shade(surface, base, normal) * (inside ? 0.6f : 1.0f);
        });
    }
    Image image = Image::filled(size, size, 4, 0, 0, 0, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            vec3 sum(0);
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const std::size_t at =
                        std::size_t(y * kSamples + sy) * std::size_t(n) + std::size_t(x * kSamples + sx);
                    if (depth[at] == -std::numeric_limits<float>::infinity()) continue;
                    sum += colour[at];
                    ++covered;
                }
            }
            if (covered == 0) continue;
            std::uint8_t* out = image.at(x, y);
            // Dividing by the covered samples alone keeps the outline from darkening, as straight
            // alpha needs; coverage goes into the alpha, so 5 of 9 samples give 142.
            const vec3 c = sum / float(covered);
            for (int ch = 0; ch < 3; ++ch)
                out[ch] = std::uint8_t(std::lround(std::clamp(c[ch], 0.0f, 1.0f) * 255.0f));
            out[3] = std::uint8_t(std::lround(255.0f * float(covered) / float(kSamples * kSamples)));
        }
    }
    return image;
}

}  // namespace atelier::modelgen
