// Per-vertex tangent frames for normal maps, in the spirit of MikkTSpace: each triangle's
// directions of rising u and v, weighted by the triangle's corner angle at the vertex, summed per
// vertex, then made perpendicular to the vertex normal. The handedness keeps mirrored uv islands
// (a left sleeve cut from the right one's pattern) bumping the right way.
#include <algorithm>
#include <cmath>

#include "engine/scene/mesh.h"

namespace atelier {
namespace {

float cornerAngle(Vec3 at, Vec3 b, Vec3 c) {
    const Vec3 e1 = b - at, e2 = c - at;
    const float l1 = glm::length(e1), l2 = glm::length(e2);
    if (l1 <= 0 || l2 <= 0) return 0;
    return std::acos(std::clamp(glm::dot(e1, e2) / (l1 * l2), -1.0f, 1.0f));
}

// Any unit direction perpendicular to n, for a vertex whose uvs do not span its triangles.
Vec3 anyPerpendicular(Vec3 n) {
    const Vec3 axis = std::abs(n.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    return glm::normalize(axis - n * glm::dot(n, axis));
}

}  // namespace

void Mesh::computeTangents() {
    const size_t count = positions.size();
    if (normals.size() != count || uvs.size() != count) {
        tangents.clear();
        return;
    }
    std::vector<Vec3> alongU(count, Vec3(0)), alongV(count, Vec3(0));
    for (const auto& indices : submeshes) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const std::uint32_t corner[3] = {indices[i], indices[i + 1], indices[i + 2]};
            if (corner[0] >= count || corner[1] >= count || corner[2] >= count) continue;
            const Vec3 p0 = positions[corner[0]], p1 = positions[corner[1]], p2 = positions[corner[2]];
            const Vec2 t0 = uvs[corner[0]], t1 = uvs[corner[1]], t2 = uvs[corner[2]];
            const Vec3 e1 = p1 - p0, e2 = p2 - p0;
            const Vec2 d1 = t1 - t0, d2 = t2 - t0;
            const float det = d1.x * d2.y - d2.x * d1.y;
            if (std::abs(det) < 1e-12f) continue;  // the uvs of this triangle do not span it
            const Vec3 u = (e1 * d2.y - e2 * d1.y) / det;
            const Vec3 v = (e2 * d1.x - e1 * d2.x) / det;
            const Vec3 du = glm::length(u) > 0 ? glm::normalize(u) : Vec3(0);
            const Vec3 dv = glm::length(v) > 0 ? glm::normalize(v) : Vec3(0);
            const float angles[3] = {cornerAngle(p0, p1, p2), cornerAngle(p1, p2, p0),
                                     cornerAngle(p2, p0, p1)};
            for (int k = 0; k < 3; ++k) {
                alongU[corner[k]] += du * angles[k];
                alongV[corner[k]] += dv * angles[k];
            }
        }
    }
    tangents.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const Vec3 n = normals[i];
        Vec3 t = alongU[i] - n * glm::dot(n, alongU[i]);
        t = glm::length(t) > 1e-8f ? glm::normalize(t) : anyPerpendicular(n);
        const float w = glm::dot(glm::cross(n, t), alongV[i]) < 0 ? -1.0f : 1.0f;
        tangents[i] = Vec4(t, w);
    }
    changed();
}

}  // namespace atelier
