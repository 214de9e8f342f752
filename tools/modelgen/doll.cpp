#include "tools/modelgen/doll.h"

#include <algorithm>
#include <cmath>

#include "tools/modelgen/body.h"
#include "tools/modelgen/face.h"
#include "tools/modelgen/idle_clip.h"
#include "tools/modelgen/mesh_ops.h"
#include "tools/modelgen/occlusion.h"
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

// The head above the neck and the hands past the wrists are meshed finer than the rest. Each
// fine piece reaches a few millimetres past its border, over the coarse mesh's edge, so no crack
// opens between them (there the finer surface lies just outside the coarser one).
constexpr float kNeckCut = 1.520f;
constexpr float kWristCut = 0.530f;
constexpr float kOverlap = 0.006f;

bool inHead(vec3 p, float reach) {
    return p.y > kNeckCut - reach;
}
bool inHand(vec3 p, float reach) {
    return armReach(p) > kWristCut - reach;
}

TriMesh meshPiece(const Box3& box, float cell, const Region& keep) {
    const Solid& solid = bodySolid();
    return clipMesh(meshField([&solid](vec3 p) { return solid.distance(p); }, box, cell), keep);
}

TriMesh dollSurface(const DollOptions& options) {
    TriMesh mesh = clipMesh(bodySurface(options.cell), [](vec3 p) { return !inHead(p, 0) && !inHand(p, 0); });
    mesh.append(meshPiece({vec3(-0.10f, kNeckCut - 0.02f, -0.115f), vec3(0.10f, 1.765f, 0.105f)},
                          options.headCell, [](vec3 p) { return inHead(p, kOverlap); }));
    for (float side : {1.0f, -1.0f}) {
        const vec3 a = mirrored({0.250f, 0.715f, -0.050f}, side),
                   b = mirrored({0.350f, 0.910f, 0.070f}, side);
        mesh.append(meshPiece({glm::min(a, b), glm::max(a, b)}, options.handCell,
                              [](vec3 p) { return inHand(p, kOverlap * 1.5f); }));
    }
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
        mesh.uvs[i] = vec2(mesh.positions[i].x, mesh.positions[i].y);
    return mesh;
}

// The eyes, lashes and mouth sit in the head's solid, where the baked occlusion would see them as
// buried: the eyes get only a soft shade towards their corners and under the upper lid, the lashes
// none, the mouth behind the lips' parting a deep one.
void giveFaceItsOwnShade(ModelNode& head) {
    const Skeleton& k = skeleton();
    head.submeshes[0].occlusion = faceOcclusion(head.submeshes[0].mesh);
    for (std::size_t i = 2; i < head.submeshes.size(); ++i) {
        Submesh& sub = head.submeshes[i];
        sub.occlusion.assign(sub.mesh.positions.size(), i == 2 ? 0.5f : 1.0f);
        if (i != 4) continue;
        for (std::size_t v = 0; v < sub.mesh.positions.size(); ++v) {
            const vec3 p = sub.mesh.positions[v];
            const float across = std::abs(std::abs(p.x) - k.eyeSpacing) / 0.016f;
            const float lid = std::clamp((p.y - k.eyeHeight) / 0.007f, 0.0f, 1.0f);
            sub.occlusion[v] = std::clamp(1.0f - 0.35f * across * across - 0.2f * lid, 0.55f, 1.0f);
        }
    }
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
    // The lips are the head's own skin (the make-up paints them); this is the mouth behind their
    // parting line.
    const int lips = model.addMaterial({"Usne", {0.42f, 0.16f, 0.18f, 1}, 0.3f, {}});
    // The lashes are cards drawn by the hair shader from their picture's alpha.
    const int lashes = model.addMaterial({std::string("Trepavice") + std::string(kHairMaterialSuffix),
                                          {0.07f, 0.05f, 0.05f, 1},
                                          0.8f,
                                          lashPng()});
    const int eyes = model.addMaterial({"Oci", {1, 1, 1, 1}, 0.12f, defaultEyePng()});

    std::vector<TriMesh> parts = cutIntoParts(dollSurface(options));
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
    giveFaceItsOwnShade(model.nodes[std::size_t(model.findNode("Glava"))]);
    model.clips.push_back(idleClip(partNodes));
    return model;
}

}  // namespace atelier::modelgen
