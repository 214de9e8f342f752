/*
 * Gives meshes their ids, measures their bounds, derives normals from triangles and builds the
 * quad and cube. Bounds are cached against the version, so code that edits positions in place has
 * to call changed() before asking for them again. The winding of the built-in shapes agrees with
 * computeNormals, which would give their faces the same directions.
 */
#include "engine/scene/mesh.h"

#include <atomic>

namespace atelier {
namespace {

// Atomic, so meshes made on different threads get different ids; the first is 1.
std::uint64_t nextMeshId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace

Mesh::Mesh() : id_(nextMeshId()) {}

Bounds Mesh::bounds() const {
    if (positions.empty()) return {};
    // Pointer and count also catch arrays that grew or moved without a call to changed(); a moved
    // point in the same storage shows only through the version.
    if (measured_.version == version_ && measured_.positions == positions.data() &&
        measured_.count == positions.size())
        return measured_.bounds;
    Vec3 lo = positions.front(), hi = positions.front();
    for (const Vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    measured_ = {version_, positions.data(), positions.size(), Bounds::fromMinMax(lo, hi)};
    return measured_.bounds;
}

// Needs every index to be below positions.size(). Vertices shared by triangles, also across
// submeshes, get a blended normal.
void Mesh::computeNormals() {
    normals.assign(positions.size(), Vec3(0));
    for (const auto& indices : submeshes) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            Vec3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
            // Left-handed: clockwise triangles seen from the front face the viewer.
            Vec3 n = glm::cross(b - a, c - a);
            // The cross product is left unnormalised: its length is twice the triangle's area, so
            // larger triangles pull the shared normal more.
            for (int k = 0; k < 3; ++k)
                normals[indices[i + size_t(k)]] += n;
        }
    }
    // A vertex with no triangle, or whose sums cancel out, has no direction to normalise and gets
    // -z instead of NaN.
    for (Vec3& n : normals)
        n = glm::length(n) > 0 ? glm::normalize(n) : Vec3(0, 0, -1);
    changed();
}

Mesh Mesh::quad() {
    Mesh m;
    m.name = "Quad";
    m.positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    m.normals.assign(4, Vec3(0, 0, -1));
    m.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Clockwise as seen from -z, where the cameras look from.
    m.submeshes = {{0, 2, 1, 0, 3, 2}};
    return m;
}

Mesh Mesh::cube() {
    Mesh m;
    m.name = "Cube";
    const Vec3 normals[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    m.submeshes.emplace_back();
    // Faces do not share corners, because a vertex holds just one normal and one uv: 6 faces make
    // 24 vertices and 36 indices.
    for (const Vec3& n : normals) {
        // Two axes of the face, chosen so that u x v points along -n (clockwise seen from outside).
        Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : glm::normalize(glm::cross(Vec3(0, 1, 0), n));
        Vec3 v = glm::cross(n, u);
        auto base = std::uint32_t(m.positions.size());
        Vec3 c = n * 0.5f;
        m.positions.push_back(c - u * 0.5f - v * 0.5f);
        m.positions.push_back(c + u * 0.5f - v * 0.5f);
        m.positions.push_back(c + u * 0.5f + v * 0.5f);
        m.positions.push_back(c - u * 0.5f + v * 0.5f);
        for (int k = 0; k < 4; ++k)
            m.normals.push_back(n);
        m.uvs.insert(m.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        auto& idx = m.submeshes.back();
        // Tries the order 0, 2, 1 as computeNormals would and keeps it if the result points along
        // n. For n = (0, 0, -1), u is (-1, 0, 0) and v is (0, 1, 0), the result is (0, 0, 1), so
        // the order 0, 1, 2 is used.
        Vec3 winding =
            glm::cross(m.positions[base + 2] - m.positions[base], m.positions[base + 1] - m.positions[base]);
        if (glm::dot(winding, n) > 0) {
            idx.insert(idx.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        } else {
            idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    return m;
}

}  // namespace atelier
