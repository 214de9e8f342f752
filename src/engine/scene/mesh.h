// Mesh: triangles in an object's local space, with one index list (submesh) per material slot.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace atelier {

struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  // empty, or one per position
    std::vector<Vec2> uvs;      // empty, or one per position
    std::vector<Vec4> colors;   // empty, or one per position
    // Empty, or one per position: xyz the surface's direction of rising u, perpendicular to the
    // normal; w (+1 or -1) such that cross(normal, xyz) * w runs along rising v. Normal maps are
    // drawn in this frame.
    std::vector<Vec4> tangents;
    std::vector<std::vector<std::uint32_t>> submeshes;  // triangles, three indices each

    Mesh();
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }
    void changed() { ++version_; }  // after editing the arrays, so that backends upload again
    // Local; measured from the positions once per version (the drawing asks every frame).
    Bounds bounds() const;
    void computeNormals();
    // Tangents from the normals and uvs (left empty without them); see mesh_tangents.cpp.
    void computeTangents();

    // Built-in shapes, centred on the origin: a quad of 1x1 in the x-y plane facing -z (towards a
    // camera that looks along +z), and a cube of 1x1x1.
    static Mesh quad();
    static Mesh cube();

private:
    std::uint64_t id_;
    std::uint64_t version_ = 1;
    // What the bounds were measured on: the version and the positions' storage, so that a mesh
    // still being filled is measured again.
    struct MeasuredBounds {
        std::uint64_t version = 0;
        const Vec3* positions = nullptr;
        size_t count = 0;
        Bounds bounds;
    };
    mutable MeasuredBounds measured_;
};

}  // namespace atelier
