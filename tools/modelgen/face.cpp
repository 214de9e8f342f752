#include "tools/modelgen/face.h"

#include <cmath>
#include <map>

#include "engine/image/image.h"
#include "tools/modelgen/body.h"
#include "tools/modelgen/mesh_ops.h"
#include "tools/modelgen/surface_nets.h"

namespace atelier::modelgen {

namespace {

// The eyeball: wider than the opening between the lids, so the corners never show the socket.
constexpr vec3 kEyeRadii{0.0190f, 0.0120f, 0.0100f};
// How wide the eye texture lies on the eye: its iris (0.6 of the picture) then fills most of the
// opening's height, as a doll's large eyes have it.
constexpr float kEyeTextureWidth = 0.0235f;
constexpr float kEyeFront = 0.0665f;  // z of the eyeball's front, just behind the lids' rim
constexpr float kFeatureCell = 0.0011f;
constexpr float kHeadAxisZ = -0.006f;
constexpr float kPi = 3.14159265f;

// The blended distances are not exact, so the cast can stop a little inside: a few steps along
// the normal put the point on the skin.
vec3 faceSurface(float x, float y) {
    const Field field = [](vec3 q) { return bodySolid().distance(q); };
    vec3 p = castOnto(bodySolid(), vec3(x, y, 0.2f), vec3(0, 0, -1), 0.3f);
    for (int step = 0; step < 4; ++step)
        p -= fieldNormal(field, p, 0.0005f) * field(p);
    return p;
}

// A point of the skin lifted `lift` along the skin's normal.
vec3 onSkin(vec3 p, float lift) {
    const Field field = [](vec3 q) { return bodySolid().distance(q); };
    return p + fieldNormal(field, p, 0.001f) * lift;
}

vec3 eyeCentre(float side) {
    const Skeleton& k = skeleton();
    return vec3(k.eyeSpacing * side, k.eyeHeight, kEyeFront - kEyeRadii.z);
}

// The rim of the upper lid over one eye, from the inner corner (t = 0) to the outer (t = 1): the
// line where the skin meets the eyeball, found by casting onto the head just above the eyeball.
vec3 upperLid(float side, float t) {
    const Skeleton& k = skeleton();
    const float x = k.eyeSpacing + (t - 0.5f) * 0.030f;
    const float y = k.eyeHeight + 0.0072f * std::sin(kPi * std::pow(t, 0.85f)) - 0.0012f + 0.0018f * t;
    return faceSurface(x * side, y);
}

// A flat strip along `points`, `width` wide (from w0 at the first point to w1 at the last),
// spanned from each point along `across`; u runs along the strip and v across it (from the
// points out), both 0 to 1.
// Both faces are made, so it shows from either side.
TriMesh strip(const std::vector<vec3>& points, const std::vector<vec3>& across, float w0, float w1) {
    TriMesh out;
    const auto n = points.size();
    for (int face = 0; face < 2; ++face) {
        const auto base = std::uint32_t(out.positions.size());
        for (std::size_t i = 0; i < n; ++i) {
            const float t = float(i) / float(n - 1);
            const vec3 along = points[std::min(i + 1, n - 1)] - points[i ? i - 1 : 0];
            const vec3 side = across[i] * glm::mix(w0, w1, t);
            vec3 normal = glm::normalize(glm::cross(along, across[i]));
            if (face) normal = -normal;
            out.addVertex(points[i], normal, vec2(t, 0.0f));
            out.addVertex(points[i] + side, normal, vec2(t, 1.0f));
        }
        for (std::uint32_t i = 0; i + 1 < n; ++i) {
            const std::uint32_t a = base + 2 * i, b = a + 1, c = a + 2, d = a + 3;
            if (face) {
                out.addTriangle(a, c, b);
                out.addTriangle(b, c, d);
            } else {
                out.addTriangle(a, b, c);
                out.addTriangle(b, d, c);
            }
        }
    }
    return out;
}

// Brows: a ribbon on the skin, full at the inner end, arching and thinning to the tail.
TriMesh brows() {
    TriMesh out;
    for (float side : {1.0f, -1.0f}) {
        std::vector<vec3> points, up;
        for (int i = 0; i <= 12; ++i) {
            const float t = float(i) / 12.0f;
            const float x = side * (0.011f + 0.040f * t);
            const float y =
                skeleton().eyeHeight + 0.0175f + 0.0062f * std::sin(kPi * std::pow(t, 0.7f)) - 0.004f * t * t;
            const vec3 p = onSkin(faceSurface(x, y - 0.0022f * (1 - t)), 0.0008f);
            const vec3 q = onSkin(faceSurface(x, y + 0.003f), 0.0008f);
            points.push_back(p);
            up.push_back(glm::normalize(q - p));
        }
        TriMesh ribbon = strip(points, up, 0.0048f, 0.0013f);
        out.append(ribbon);
    }
    return out;
}

// Lashes: cards along the upper lids that sweep out and up, longest at the outer corner; the
// lash picture (in the card's alpha) draws the single hairs.
TriMesh lashes() {
    TriMesh out;
    for (float side : {1.0f, -1.0f}) {
        std::vector<vec3> points, out_;
        for (int i = 0; i <= 12; ++i) {
            const float t = float(i) / 12.0f;
            const vec3 p = upperLid(side, t) + vec3(0, -0.0004f, -0.0006f);
            points.push_back(p);
            const vec3 dir(side * (0.25f + 0.6f * t * t), 0.75f, 0.85f - 0.3f * t);
            out_.push_back(glm::normalize(dir));
        }
        out.append(strip(points, out_, 0.0040f, 0.0058f));
    }
    return out;
}

// The inside of the mouth behind the lips' parting, seen as a fine dark line between them.
TriMesh lips() {
    const float y = skeleton().mouthHeight;
    Solid solid;
    solid.add(Shape::ellipsoid(vec3(0, y + 0.0002f, 0.0625f), {0.0185f, 0.0016f, 0.0045f}, 0.0f));
    return meshSolid(solid, kFeatureCell);
}

TriMesh eyes() {
    TriMesh out;
    for (float side : {1.0f, -1.0f}) {
        const vec3 c = eyeCentre(side);
        // The same scale across and up, so a round iris in the texture stays round on the eye;
        // past the picture's edge the eye takes the white at its border.
        out.append(ellipsoidMesh(c, kEyeRadii, 14, 24, [c](vec3 p) {
            const vec2 uv(0.5f + (p.x - c.x) / kEyeTextureWidth, 0.5f + (p.y - c.y) / kEyeTextureWidth);
            return glm::clamp(uv, vec2(0.01f), vec2(0.99f));
        }));
    }
    return out;
}

}  // namespace

FaceFeatures buildFace() {
    return {brows(), lips(), lashes(), eyes()};
}

vec2 headUv(vec3 p) {
    const float angle = std::atan2(p.x, p.z - kHeadAxisZ);
    const float up = std::clamp((p.y - 1.505f) / 0.245f, 0.0f, 1.0f);
    return {0.5f + 0.5f * std::sin(angle * 0.5f), std::pow(up, 0.8f)};
}

TriMesh withHeadUvs(const TriMesh& mesh) {
    TriMesh out;
    std::map<std::pair<std::uint32_t, bool>, std::uint32_t> split;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        vec2 uv[3];
        float lo = 2, hi = -1;
        for (int k = 0; k < 3; ++k) {
            uv[k] = headUv(mesh.positions[mesh.indices[t + k]]);
            lo = std::min(lo, uv[k].x);
            hi = std::max(hi, uv[k].x);
        }
        const bool acrossSeam = hi - lo > 0.5f;
        std::uint32_t ids[3];
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t v = mesh.indices[t + k];
            const bool wrap = acrossSeam && uv[k].x < 0.5f;
            auto [it, added] = split.try_emplace({v, wrap}, 0);
            if (added)
                it->second =
                    out.addVertex(mesh.positions[v], mesh.normals[v], uv[k] + vec2(wrap ? 1.0f : 0.0f, 0));
            ids[k] = it->second;
        }
        out.addTriangle(ids[0], ids[1], ids[2]);
    }
    return out;
}

FaceLayout faceLayout() {
    const Skeleton& k = skeleton();
    FaceLayout layout;
    layout.leftEye = headUv(eyeCentre(1) + vec3(0, 0, kEyeRadii.z));
    layout.rightEye = headUv(eyeCentre(-1) + vec3(0, 0, kEyeRadii.z));
    layout.mouth = headUv(faceSurface(0, k.mouthHeight));
    layout.leftBrow = headUv(faceSurface(0.033f, k.eyeHeight + 0.023f));
    layout.rightBrow = headUv(faceSurface(-0.033f, k.eyeHeight + 0.023f));
    // The opening between the lids is about 30 mm wide.
    layout.eyeWidth = headUv(faceSurface(k.eyeSpacing + 0.015f, k.eyeHeight)).x -
                      headUv(faceSurface(k.eyeSpacing - 0.015f, k.eyeHeight)).x;
    return layout;
}

std::vector<std::uint8_t> lashPng() {
    constexpr int kWide = 128, kHigh = 32, kLashes = 46;
    Image image = Image::filled(kWide, kHigh, 4, 255, 255, 255, 0);
    for (int i = 0; i < kLashes; ++i) {
        // Each lash leaves the lid, curls up and out and thins to its tip; they differ in length.
        const float root = (float(i) + 0.5f) / float(kLashes);
        const float length = 0.70f + 0.30f * std::fmod(float(i) * 0.618034f, 1.0f);
        for (int step = 0; step < 64; ++step) {
            const float t = float(step) / 63.0f;
            if (t > length) break;
            const float u = root + 0.05f * t * t;
            const float half = 0.9f * (1.0f - 0.8f * t / length);
            const float cx = u * kWide, cy = t * (kHigh - 1);
            for (int x = int(cx - 2); x <= int(cx + 2); ++x) {
                const float cover = std::clamp(half + 0.5f - std::abs(float(x) + 0.5f - cx), 0.0f, 1.0f);
                std::uint8_t* px = image.at(((x % kWide) + kWide) % kWide, std::clamp(int(cy), 0, kHigh - 1));
                px[3] = std::max(px[3], std::uint8_t(std::lround(cover * 255.0f)));
            }
        }
    }
    return encodePng(image);
}

std::vector<std::uint8_t> defaultEyePng() {
    constexpr int kSize = 128;
    Image image = Image::filled(kSize, kSize, 4, 247, 245, 242);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const vec2 uv((float(x) + 0.5f) / kSize, (float(y) + 0.5f) / kSize);
            const float r = glm::distance(uv, vec2(0.5f));
            vec3 colour(0.97f, 0.96f, 0.95f);
            if (r < 0.30f) {
                const float ring = std::clamp((r - 0.2f) / 0.1f, 0.0f, 1.0f);
                colour = glm::mix(vec3(0.36f, 0.52f, 0.66f), vec3(0.16f, 0.25f, 0.38f), ring);
            }
            if (r < 0.13f) colour = vec3(0.05f, 0.05f, 0.07f);
            if (glm::distance(uv, vec2(0.58f, 0.60f)) < 0.055f) colour = vec3(1.0f);
            std::uint8_t* px = image.at(x, y);
            for (int c = 0; c < 3; ++c)
                px[c] = std::uint8_t(std::lround(colour[c] * 255.0f));
        }
    }
    return encodePng(image);
}

}  // namespace atelier::modelgen
