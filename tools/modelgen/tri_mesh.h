// Triangle meshes as the generator builds them: positions in metres (glTF axes: right-handed,
// y up, the doll facing +z), one normal and one texture coordinate per vertex, and counter-
// clockwise triangles seen from outside.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace atelier::modelgen {

using glm::vec2;
using glm::vec3;

struct TriMesh {
    std::vector<vec3> positions;
    std::vector<vec3> normals;
    std::vector<vec2> uvs;
    std::vector<std::uint32_t> indices;  // three per triangle

    std::size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty(); }
    std::uint32_t addVertex(vec3 position, vec3 normal, vec2 uv = vec2(0)) {
        positions.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return std::uint32_t(positions.size() - 1);
    }
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }
    void append(const TriMesh& other);
};

}  // namespace atelier::modelgen
