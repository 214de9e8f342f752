#include "tools/modelgen/doll.h"

#include "tools/modelgen/body.h"
#include "tools/modelgen/face.h"
#include "tools/modelgen/idle_clip.h"
#include "tools/modelgen/mesh_ops.h"
#include "tools/modelgen/surface_nets.h"

namespace atelier::modelgen {

namespace {

// Each triangle goes to the part under its centroid; shared vertices are copied into each part,
// with the same position and normal, so the cut never shows.
std::vector<TriMesh> cutIntoParts(const TriMesh& body) {
    std::vector<TriMesh> parts(kBodyParts.size());
    std::vector<std::vector<std::int32_t>> remap(kBodyParts.size());
    for (std::size_t t = 0; t < body.indices.size(); t += 3) {
        const vec3 centroid = (body.positions[body.indices[t]] + body.positions[body.indices[t + 1]] +
                               body.positions[body.indices[t + 2]]) /
                              3.0f;
        const int part = bodyPartAt(centroid);
        if (part < 0) continue;
        auto& ids = remap[std::size_t(part)];
        if (ids.empty()) ids.assign(body.positions.size(), -1);
        TriMesh& mesh = parts[std::size_t(part)];
        std::uint32_t tri[3];
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t v = body.indices[t + k];
            if (ids[v] < 0)
                ids[v] = std::int32_t(mesh.addVertex(body.positions[v], body.normals[v], body.uvs[v]));
            tri[k] = std::uint32_t(ids[v]);
        }
        mesh.addTriangle(tri[0], tri[1], tri[2]);
    }
    return parts;
}

}  // namespace

TriMesh bodySurface(float cell) {
    const Solid& solid = bodySolid();
    Box3 box = solid.bounds().grown(cell * 3);
    box.lo.y = -cell * 2;  // the soles sit on the floor
    TriMesh mesh = meshField([&solid](vec3 p) { return solid.distance(p); }, box, cell);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
        mesh.uvs[i] = vec2(mesh.positions[i].x, mesh.positions[i].y);
    return mesh;
}

Model buildDoll(const DollOptions& options) {
    Model model;
    model.addNode(std::string(kDollName), -1);
    // Skin is soft and lets light through at the terminator; lips and eyes are wet and glossy.
    const int body = model.addMaterial({"Koza_Telo", kSkinTone, 0.55f, {}, 0, 0, kSkinDepth});
    const int head = model.addMaterial({"Koza_Glava_Decal", kSkinTone, 0.55f, {}, 0, 0, kSkinDepth});
    const int brows = model.addMaterial({"Obrve", {0.33f, 0.22f, 0.16f, 1}, 0.8f, {}});
    const int lips = model.addMaterial({"Usne", {0.86f, 0.45f, 0.50f, 1}, 0.3f, {}});
    const int lashes = model.addMaterial({"Trepavice", {0.10f, 0.07f, 0.07f, 1}, 0.8f, {}});
    const int eyes = model.addMaterial({"Oci", {1, 1, 1, 1}, 0.12f, defaultEyePng()});

    std::vector<TriMesh> parts = cutIntoParts(bodySurface(options.cell));
    const FaceFeatures face = buildFace();
    std::vector<int> partNodes;
    for (std::size_t i = 0; i < kBodyParts.size(); ++i) {
        const int node = model.addNode(std::string(kBodyParts[i]), 0);
        partNodes.push_back(node);
        if (kBodyParts[i] == "Glava") {
            model.nodes[std::size_t(node)].submeshes = {{withHeadUvs(parts[i]), head},
                                                        {face.brows, brows},
                                                        {face.lips, lips},
                                                        {face.lashes, lashes},
                                                        {face.eyes, eyes}};
        } else {
            model.nodes[std::size_t(node)].submeshes = {{std::move(parts[i]), body}};
        }
    }
    model.clips.push_back(idleClip(partNodes));
    return model;
}

}  // namespace atelier::modelgen
