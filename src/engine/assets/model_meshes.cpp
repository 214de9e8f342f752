#include "engine/assets/model_parts.h"
#include "engine/scene/mesh.h"

namespace atelier::model_parts {
namespace {

bool hasTriangles(const aiMesh& mesh) {
    for (unsigned f = 0; f < mesh.mNumFaces; ++f)
        if (mesh.mFaces[f].mNumIndices == 3) return true;
    return false;
}

struct Layout {
    bool normals = false;
    bool uvs = false;
    bool colors = false;
    bool fileTangents = true;  // every part brings its own (glTF TANGENT); else they are made from the uvs
};

// The arrays of one mesh must all be full or all empty, so a channel that some parts lack is
// filled with a neutral value for them.
Layout layoutOf(const aiScene& scene, const aiNode& node) {
    Layout layout;
    for (unsigned i = 0; i < node.mNumMeshes; ++i) {
        const aiMesh& mesh = *scene.mMeshes[node.mMeshes[i]];
        layout.normals = layout.normals || mesh.HasNormals();
        layout.uvs = layout.uvs || mesh.HasTextureCoords(0);
        layout.colors = layout.colors || mesh.HasVertexColors(0);
        layout.fileTangents = layout.fileTangents && mesh.HasTangentsAndBitangents();
    }
    layout.fileTangents = layout.fileTangents && layout.normals && layout.uvs;
    return layout;
}

// The importer hands a file's tangent with its bitangent (the direction of rising v). Both are
// mirrored like the normal; the handedness is read again in the engine's space, where the mirror
// has turned it over.
Vec4 fileTangent(const aiMesh& mesh, unsigned v, const aiMatrix4x4& bake, Vec3 normal) {
    const aiMatrix3x3 linear(bake);
    const Vec3 t = model_axes::direction((linear * mesh.mTangents[v]).NormalizeSafe());
    const Vec3 b = model_axes::direction((linear * mesh.mBitangents[v]).NormalizeSafe());
    return Vec4(t, glm::dot(glm::cross(normal, t), b) < 0 ? -1.0f : 1.0f);
}

void appendVertices(Mesh& out, const aiMesh& mesh, const Layout& layout, const aiMatrix4x4& bake,
                    const aiMatrix3x3& bakeNormals) {
    for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
        out.positions.push_back(model_axes::point(bake * mesh.mVertices[v]));
        if (layout.normals) {
            aiVector3D n =
                mesh.HasNormals() ? (bakeNormals * mesh.mNormals[v]).NormalizeSafe() : aiVector3D(0, 0, 1);
            out.normals.push_back(model_axes::direction(n));
        }
        if (layout.uvs) {
            const aiVector3D uv = mesh.HasTextureCoords(0) ? mesh.mTextureCoords[0][v] : aiVector3D(0, 0, 0);
            out.uvs.emplace_back(uv.x, uv.y);
        }
        if (layout.colors) {
            const aiColor4D c = mesh.HasVertexColors(0) ? mesh.mColors[0][v] : aiColor4D(1, 1, 1, 1);
            out.colors.emplace_back(c.r, c.g, c.b, c.a);
        }
        if (layout.fileTangents) out.tangents.push_back(fileTangent(mesh, v, bake, out.normals.back()));
    }
}

// Mirroring turns every triangle over; swapping two corners turns it back.
std::vector<std::uint32_t> mirroredTriangles(const aiMesh& mesh, std::uint32_t base) {
    std::vector<std::uint32_t> indices;
    indices.reserve(size_t(mesh.mNumFaces) * 3);
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        if (face.mNumIndices != 3) continue;  // points and lines draw nothing here
        indices.insert(indices.end(),
                       {base + face.mIndices[0], base + face.mIndices[2], base + face.mIndices[1]});
    }
    return indices;
}

}  // namespace

NodeMesh convertNodeMeshes(const aiScene& scene, const aiNode& node, const aiMatrix4x4& bake) {
    const Layout layout = layoutOf(scene, node);
    aiMatrix3x3 bakeNormals(bake);
    if (!bake.IsIdentity()) bakeNormals.Inverse().Transpose();
    NodeMesh out{std::make_shared<Mesh>(), {}};
    out.mesh->name = node.mName.C_Str();
    for (unsigned i = 0; i < node.mNumMeshes; ++i) {
        const aiMesh& mesh = *scene.mMeshes[node.mMeshes[i]];
        if (!hasTriangles(mesh)) continue;
        const auto base = std::uint32_t(out.mesh->positions.size());
        appendVertices(*out.mesh, mesh, layout, bake, bakeNormals);
        out.mesh->submeshes.push_back(mirroredTriangles(mesh, base));
        out.materials.push_back(mesh.mMaterialIndex);
    }
    if (out.mesh->submeshes.empty()) return {};
    if (!layout.fileTangents) out.mesh->computeTangents();
    return out;
}

}  // namespace atelier::model_parts
