#include "tools/modelgen/face.h"

#include <cmath>
#include <map>

#include "engine/image/image.h"
#include "tools/modelgen/body.h"
#include "tools/modelgen/mesh_ops.h"
#include "tools/modelgen/surface_nets.h"

namespace atelier::modelgen {

namespace {

constexpr vec3 kEyeRadii{0.0160f, 0.0118f, 0.0090f};
constexpr float kFeatureCell = 0.0011f;
constexpr float kHeadAxisZ = -0.006f;

vec3 faceSurface(float x, float y) {
    return castOnto(bodySolid(), vec3(x, y, 0.2f), vec3(0, 0, -1), 0.3f);
}

vec3 eyeCentre(float side) {
    const Skeleton& k = skeleton();
    const vec3 s = faceSurface(k.eyeSpacing * side, k.eyeHeight);
    return s - vec3(0, 0, kEyeRadii.z * 0.5f);
}

// A tube through `points` whose radius goes from `r0` to `r1`, meshed finely.
TriMesh tube(const std::vector<vec3>& points, float r0, float r1) {
    Solid solid;
    addTube(solid, points, r0, r1);
    return meshSolid(solid, kFeatureCell);
}

TriMesh brows() {
    TriMesh out;
    for (float side : {1.0f, -1.0f}) {
        std::vector<vec3> points;
        for (int i = 0; i <= 8; ++i) {
            const float t = float(i) / 8.0f;
            const float x = side * (0.015f + 0.036f * t);
            const float y = skeleton().eyeHeight + 0.020f +
                            0.005f * std::sin(float(M_PI) * std::pow(t, 0.8f)) + 0.002f * (1 - t);
            points.push_back(faceSurface(x, y) + vec3(0, 0, 0.0006f));
        }
        out.append(tube(points, 0.0021f, 0.0011f));
    }
    return out;
}

TriMesh lashes() {
    TriMesh out;
    for (float side : {1.0f, -1.0f}) {
        const vec3 c = eyeCentre(side);
        std::vector<vec3> points;
        for (int i = 0; i <= 10; ++i) {
            // From the inner corner over the top of the eye to a small flick at the outer corner.
            const float a = float(M_PI) * (0.95f - 0.95f * float(i) / 10.0f);
            const vec3 dir = glm::normalize(vec3(std::cos(a) * side, std::sin(a) * 0.9f + 0.15f, 0.55f));
            points.push_back(c + dir * kEyeRadii * 1.04f);
        }
        points.push_back(points.back() + vec3(0.004f * side, 0.003f, -0.001f));
        out.append(tube(points, 0.0008f, 0.0013f));
    }
    return out;
}

TriMesh lips() {
    const float y = skeleton().mouthHeight;
    const vec3 s = faceSurface(0, y);
    Solid solid;
    solid.add(Shape::ellipsoid(vec3(0, y + 0.0042f, s.z - 0.0035f), {0.0175f, 0.0046f, 0.0068f}, 0.0f));
    for (float side : {1.0f, -1.0f})
        solid.add(Shape::ellipsoid(vec3(0.0055f * side, y + 0.0058f, s.z - 0.0036f),
                                   {0.0075f, 0.0038f, 0.006f}, 0.003f));
    solid.add(Shape::ellipsoid(vec3(0, y - 0.0045f, s.z - 0.0038f), {0.0158f, 0.0058f, 0.0072f}, 0.002f));
    return meshSolid(solid, kFeatureCell);
}

TriMesh eyes() {
    TriMesh out;
    for (float side : {1.0f, -1.0f}) {
        const vec3 c = eyeCentre(side);
        // The same scale across and up, so a round iris in the texture stays round on the eye.
        out.append(ellipsoidMesh(c, kEyeRadii, 16, 24, [c](vec3 p) {
            return vec2(0.5f + (p.x - c.x) / (2 * kEyeRadii.x), 0.5f + (p.y - c.y) / (2 * kEyeRadii.x));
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
    layout.eyeWidth =
        headUv(eyeCentre(1) + vec3(kEyeRadii.x, 0, 0)).x - headUv(eyeCentre(1) - vec3(kEyeRadii.x, 0, 0)).x;
    return layout;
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
