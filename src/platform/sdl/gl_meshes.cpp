/*
 * Turns a Mesh into buffers ready to draw and keeps them between frames. get() finds or makes the
 * entry and uploads when the mesh is new or changed: the triangles are filtered into one index
 * buffer, the vertices interleaved into another, and tangents go to a third. collect() later frees
 * what is no longer wanted, so it must be given the same frame counter as get(). GL names live in
 * plain structs, so an entry has to pass through freeGpu() before it is erased.
 */
#include "platform/sdl/gl_meshes.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace atelier {
namespace {

// The names are not set back to 0, so the entry must be dropped right after, as the destructor and
// collect() do.
void freeGpu(const GpuMesh& gpu) {
    if (gpu.vertexArray) glDeleteVertexArrays(1, &gpu.vertexArray);
    if (gpu.vertexBuffer) glDeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
    if (gpu.tangentBuffer) glDeleteBuffers(1, &gpu.tangentBuffer);
}

// An empty attribute is normal and passes silently; a wrong count is logged and treated as absent.
// With 3 normals for 4 vertices, reading the fourth would run past the array.
template <class T>
bool usable(const std::vector<T>& attribute, size_t vertexCount, const Mesh& mesh, const char* what) {
    if (attribute.empty()) return false;
    if (attribute.size() == vertexCount) return true;
    log::warn(str("render: mesh '", mesh.name, "' has ", attribute.size(), " ", what, " for ", vertexCount,
                  " vertices; drawing it without them"));
    return false;
}

std::vector<GpuVertex> vertices(const Mesh& mesh) {
    const size_t count = mesh.positions.size();
    const bool normals = usable(mesh.normals, count, mesh, "normals");
    const bool uvs = usable(mesh.uvs, count, mesh, "uvs");
    const bool colors = usable(mesh.colors, count, mesh, "colours");
    std::vector<GpuVertex> out(count);
    for (size_t i = 0; i < count; ++i) {
        const Vec3 p = mesh.positions[i];
        const Vec3 n = normals ? mesh.normals[i] : Vec3(0, 0, -1);
        const Vec2 uv = uvs ? mesh.uvs[i] : Vec2(0);
        const Vec4 c = colors ? mesh.colors[i] : Vec4(1);
        out[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.x, c.y, c.z, c.w}};
    }
    return out;
}

// Whole triangles whose three indices name vertices of the mesh.
std::vector<std::uint32_t> validTriangles(const Mesh& mesh, const std::vector<std::uint32_t>& indices,
                                          int submesh) {
    std::vector<std::uint32_t> out;
    out.reserve(indices.size());
    size_t dropped = 0;
    const size_t count = mesh.positions.size();
    // Seven indices give triangles at 0 and 3 and leave index 6 over. Adding to i, rather than
    // subtracting from the unsigned size, keeps a list of fewer than three from wrapping round to
    // a huge limit.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        // Valid indices end at count - 1. The whole triangle goes if one corner is out, since
        // dropping a single index would shift all the triangles after it.
        if (indices[i] >= count || indices[i + 1] >= count || indices[i + 2] >= count) {
            ++dropped;
            continue;
        }
        out.insert(out.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    if (dropped || indices.size() % 3)
        log::warn(str("render: mesh '", mesh.name, "' submesh ", submesh, ": ", int(dropped),
                      " triangles point past its ", int(count), " vertices and ", int(indices.size() % 3),
                      " indices are left over; they are not drawn"));
    return out;
}

constexpr GLuint kTangentAttribute = 4;

// The tangents into their own buffer on attribute 4 of the bound vertex array, or the attribute
// off when the mesh has none (or a wrong number of them).
void uploadTangents(const Mesh& mesh, GpuMesh& into) {
    if (!usable(mesh.tangents, mesh.positions.size(), mesh, "tangents")) {
        // The vertex array remembers enabled attributes, so a mesh that had tangents at its last
        // upload would go on reading the old ones without this. Their buffer is kept for a later
        // version that has them again.
        glDisableVertexAttribArray(kTangentAttribute);
        return;
    }
    if (!into.tangentBuffer) glGenBuffers(1, &into.tangentBuffer);
    // glVertexAttribPointer records the array buffer bound at that moment, so this binding
    // redirects attribute 4 alone; attributes 0 to 3 stay with the vertex buffer.
    glBindBuffer(GL_ARRAY_BUFFER, into.tangentBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.tangents.size() * sizeof(Vec4)), mesh.tangents.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(kTangentAttribute);
    glVertexAttribPointer(kTangentAttribute, 4, GL_FLOAT, GL_FALSE, GLsizei(sizeof(Vec4)), nullptr);
}

}  // namespace

// Both the vertex array and the buffer must be bound before the call. The twelve floats make a
// stride of 48 bytes, with the normal at 12, the uv at 24 and the colour at 32.
void describeVertexLayout() {
    const auto stride = GLsizei(sizeof(GpuVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, color)));
}

GlMeshCache::~GlMeshCache() {
    for (auto& [id, entry] : entries_)
        freeGpu(entry.gpu);
}

// The pointer stays good while other meshes are added, as an unordered_map does not move its
// elements, but not past a collect() that drops the entry.
const GpuMesh* GlMeshCache::get(const std::shared_ptr<Mesh>& mesh, std::uint64_t frame) {
    if (!mesh) return nullptr;
    // A mesh not seen before gets an empty entry here. Its source locks to null, which differs
    // from the mesh, so it is uploaded even if its version is 0.
    Entry& entry = entries_[mesh.get()];
    entry.lastUsed = frame;
    // A mesh made where a freed one lived finds that one's entry: the expired source tells them apart.
    if (entry.version != mesh->version() || entry.source.lock() != mesh) {
        entry.version = mesh->version();
        // Held weakly, so the cache does not keep a mesh alive that the scene has let go.
        entry.source = mesh;
        upload(*mesh, entry.gpu);
        ++uploads_;
    }
    return &entry.gpu;
}

void GlMeshCache::upload(const Mesh& mesh, GpuMesh& into) {
    // A changed mesh keeps its GL names and only has their contents replaced.
    if (!into.vertexArray) {
        glGenVertexArrays(1, &into.vertexArray);
        glGenBuffers(1, &into.vertexBuffer);
        glGenBuffers(1, &into.indexBuffer);
    }
    std::vector<std::uint32_t> indices;
    into.submeshes.clear();
    for (size_t s = 0; s < mesh.submeshes.size(); ++s) {
        std::vector<std::uint32_t> valid = validTriangles(mesh, mesh.submeshes[s], int(s));
        // Ranges count indices, not bytes: submeshes with 6 and 3 valid indices become {0, 6} and
        // {6, 3}. One that lost all its triangles still gets a range, of count 0, so the numbering
        // matches the mesh's.
        into.submeshes.push_back({indices.size(), int(valid.size())});
        indices.insert(indices.end(), valid.begin(), valid.end());
    }
    const std::vector<GpuVertex> data = vertices(mesh);
    into.bounds = mesh.bounds();
    glBindVertexArray(into.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, into.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(GpuVertex)), data.data(), GL_STATIC_DRAW);
    describeVertexLayout();
    uploadTangents(mesh, into);
    // The index buffer binding belongs to the vertex array, so it is made while that is bound and
    // is restored whenever the array is bound for drawing.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, into.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void GlMeshCache::collect(std::uint64_t frame) {
    std::erase_if(entries_, [frame](const auto& pair) {
        const Entry& entry = pair.second;
        // An entry last used in frame 100 is kept through frame 400 and freed at 401; one whose
        // mesh is gone is freed at once. Adding on the left avoids an unsigned wrap when lastUsed
        // is above frame.
        if (!entry.source.expired() && entry.lastUsed + kUnusedFrames >= frame) return false;
        freeGpu(entry.gpu);
        return true;
    });
}

}  // namespace atelier
