// Meshes on the GPU: one vertex array per Mesh, uploaded on first use and again when its version
// changes, freed once nothing holds the Mesh any more or no frame has drawn it for a while.
// Entries go by the Mesh object rather than its id, because a copied Mesh keeps the id of its
// original while its arrays go their own way.
// Attributes a mesh lacks get stand-ins (normal towards -z, uv 0, white); tangents go in a buffer
// of their own (attribute 4), and a mesh without them reads (0, 0, 0, 1), which the lit shader
// takes as "no normal map here". Triangles that point
// past the vertices are dropped with a log line, so bad data draws what it can.
// Needs a current OpenGL context for its whole life.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/mesh.h"

namespace atelier {

struct GpuMesh {
    struct Range {
        std::size_t firstIndex = 0;
        int count = 0;
    };
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    unsigned tangentBuffer = 0;  // 0: the mesh has no tangents
    std::vector<Range> submeshes;
    Bounds bounds;  // local, of the positions
};

class GlMeshCache {
public:
    static constexpr std::uint64_t kUnusedFrames = 300;

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Ready to draw in frame `frame`; null for a missing mesh.
    const GpuMesh* get(const std::shared_ptr<Mesh>& mesh, std::uint64_t frame);
    void collect(std::uint64_t frame);

    int resident() const { return int(entries_.size()); }
    int uploads() const { return uploads_; }

private:
    struct Entry {
        GpuMesh gpu;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
        std::weak_ptr<Mesh> source;
    };
    void upload(const Mesh& mesh, GpuMesh& into);

    std::unordered_map<const Mesh*, Entry> entries_;
    int uploads_ = 0;
};

// The vertex layout every mesh and batch uses: attribute 0 position, 1 normal, 2 uv, 3 colour
// (meshes add 4, the tangent, from a second buffer).
struct GpuVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};
// Points the bound vertex array's attributes at GpuVertex fields of the bound array buffer.
void describeVertexLayout();

}  // namespace atelier
