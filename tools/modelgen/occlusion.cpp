#include "tools/modelgen/occlusion.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/modelgen/body.h"

namespace atelier::modelgen {

float occlusionAt(vec3 position, vec3 normal) {
    // Steps along the normal and their weights: near steps find tight creases, far ones the
    // shade of a nearby limb.
    static constexpr std::array<float, 4> steps = {0.015f, 0.035f, 0.06f, 0.09f};
    static constexpr std::array<float, 4> weights = {0.5f, 0.25f, 0.15f, 0.1f};
    const Solid& body = bodySolid();
    float occluded = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const float free = body.distance(position + normal * steps[i]);
        occluded += weights[i] * std::max(0.0f, steps[i] - free) / steps[i];
    }
    return std::clamp(1.0f - 1.2f * occluded, 0.45f, 1.0f);
}

namespace {

// The first distance along `dir` from `from` at which the ray meets the solid, or a negative
// value when it reaches `reach` first.
float hitDistance(const Solid& solid, vec3 from, vec3 dir, float reach) {
    constexpr float kSurface = 0.0006f;
    float t = 0.003f;
    for (int step = 0; step < 32 && t < reach; ++step) {
        const float d = solid.distance(from + dir * t);
        if (d < kSurface) return t;
        t += std::max(d, 0.0015f);
    }
    return -1;
}

}  // namespace

float faceOcclusionAt(vec3 position, vec3 normal) {
    // Sixteen directions spread over the half sphere by the cosine of their angle to the normal
    // (a golden-angle spiral), so each counts the same; a near hit shades more than a far one.
    constexpr int kRays = 16;
    constexpr float kReach = 0.05f;
    const vec3 side = glm::normalize(std::abs(normal.y) < 0.9f ? glm::cross(normal, vec3(0, 1, 0))
                                                               : glm::cross(normal, vec3(1, 0, 0)));
    const vec3 up = glm::cross(normal, side);
    const Solid& body = bodySolid();
    float hidden = 0;
    for (int i = 0; i < kRays; ++i) {
        const float r = std::sqrt((float(i) + 0.5f) / float(kRays));
        const float angle = 2.3999632f * float(i);
        const vec3 dir =
            side * (r * std::cos(angle)) + up * (r * std::sin(angle)) + normal * std::sqrt(1 - r * r);
        const float t = hitDistance(body, position, dir, kReach);
        if (t >= 0) hidden += 1.0f - t / kReach;
    }
    return std::clamp(1.0f - 0.9f * hidden / float(kRays), 0.45f, 1.0f);
}

std::vector<float> faceOcclusion(const TriMesh& skin) {
    std::vector<float> shade(skin.positions.size());
    for (std::size_t v = 0; v < shade.size(); ++v)
        shade[v] = faceOcclusionAt(skin.positions[v], skin.normals[v]);
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<float> sum = shade;
        std::vector<float> count(shade.size(), 1.0f);
        for (std::size_t t = 0; t < skin.indices.size(); t += 3) {
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t a = skin.indices[t + k], b = skin.indices[t + (k + 1) % 3];
                sum[a] += shade[b], count[a] += 1;
                sum[b] += shade[a], count[b] += 1;
            }
        }
        for (std::size_t v = 0; v < shade.size(); ++v)
            shade[v] = sum[v] / count[v];
    }
    return shade;
}

void bakeOcclusion(Model& model) {
    for (ModelNode& node : model.nodes) {
        for (Submesh& sub : node.submeshes) {
            if (sub.occlusion.size() == sub.mesh.positions.size()) continue;  // the piece brought its own
            sub.occlusion.resize(sub.mesh.positions.size());
            for (std::size_t v = 0; v < sub.mesh.positions.size(); ++v)
                sub.occlusion[v] = occlusionAt(sub.mesh.positions[v], sub.mesh.normals[v]);
        }
    }
}

}  // namespace atelier::modelgen
