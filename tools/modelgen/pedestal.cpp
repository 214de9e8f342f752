#include "tools/modelgen/pedestal.h"

#include <cmath>
#include <vector>

#include "tools/modelgen/mesh_ops.h"

namespace atelier::modelgen {

namespace {

constexpr float kTurn = 6.2831853f;
constexpr int kSegments = 96;

// A profile turned about the y axis: (radius, height) points from the middle outwards and down;
// each point's normal comes from its neighbours, so a bend made of close points shades round.
TriMesh lathe(const std::vector<vec2>& profile) {
    TriMesh mesh;
    const int rows = int(profile.size());
    for (int i = 0; i < rows; ++i) {
        const vec2 before = profile[std::size_t(std::max(i - 1, 0))];
        const vec2 after = profile[std::size_t(std::min(i + 1, rows - 1))];
        const vec2 along = glm::normalize(after - before);
        const vec2 out(-along.y, along.x);  // the profile runs outwards and down: out is up and out
        for (int s = 0; s <= kSegments; ++s) {
            const float a = kTurn * float(s) / float(kSegments);
            const vec3 dir(std::sin(a), 0, std::cos(a));
            const vec2 p = profile[std::size_t(i)];
            mesh.addVertex(dir * p.x + vec3(0, p.y, 0), glm::normalize(dir * out.x + vec3(0, out.y, 0)),
                           vec2(dir.x, dir.z) * p.x);
        }
    }
    const auto row = std::uint32_t(kSegments + 1);
    for (std::uint32_t i = 0; i + 1 < std::uint32_t(rows); ++i) {
        for (std::uint32_t s = 0; s < std::uint32_t(kSegments); ++s) {
            const std::uint32_t a = i * row + s, b = a + row;
            mesh.addTriangle(a, b, b + 1);
            mesh.addTriangle(a, b + 1, a + 1);
        }
    }
    return mesh;
}

// From the middle of a flat top out to a rounded edge of `round`, then down the side to `bottom`.
std::vector<vec2> cushion(float radius, float top, float bottom, float round, float dome) {
    std::vector<vec2> profile{{0.0f, top + dome}};
    for (int i = 1; i <= 6; ++i) {
        const float t = float(i) / 6.0f;
        const float r = (radius - round) * t;
        profile.push_back({r, top + dome * (1 - t * t)});
    }
    for (int i = 1; i <= 10; ++i) {
        const float a = 0.5f * 3.14159265f * float(i) / 10.0f;
        profile.push_back({radius - round + round * std::sin(a), top - round + round * std::cos(a)});
    }
    profile.push_back({radius, bottom});
    return profile;
}

}  // namespace

Model buildPedestal() {
    Model model;
    const int root = model.addNode(kPedestalName, -1);
    // Velvet: matte with the cloth sheen, so its edge catches the light softly.
    const int velvet = model.addMaterial({"Pedestal", {0.97f, 0.84f, 0.89f, 1}, 0.85f, {}, 0, 1.0f});
    const int plinth = model.addMaterial({"PedestalRim", {0.84f, 0.62f, 0.73f, 1}, 0.55f, {}, 0, 0.3f});
    const int gold = model.addMaterial({"PedestalPiping", {0.93f, 0.78f, 0.42f, 1}, 0.3f, {}, 1});

    const int top = model.addNode("Pedestal top", root);
    model.nodes[std::size_t(top)].submeshes.push_back(
        {lathe(cushion(0.40f, 0.0f, -0.15f, 0.035f, 0.004f)), velvet});
    const int rim = model.addNode("Pedestal rim", root);
    model.nodes[std::size_t(rim)].submeshes.push_back(
        {lathe(cushion(0.43f, -0.15f, -0.20f, 0.012f, 0.0f)), plinth});
    std::vector<vec3> ring;
    for (int i = 0; i <= 128; ++i) {
        const float a = kTurn * float(i % 128) / 128.0f;
        ring.push_back({0.402f * std::sin(a), -0.148f, 0.402f * std::cos(a)});
    }
    const int piping = model.addNode("Pedestal piping", root);
    model.nodes[std::size_t(piping)].submeshes.push_back({tubeMesh(ring, 0.007f, 0.007f, 10), gold});
    return model;
}

}  // namespace atelier::modelgen
