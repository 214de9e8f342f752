#include "tools/modelgen/occlusion.h"

#include <algorithm>
#include <array>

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
