#include "engine/render/screen_cover.h"

#include <array>

namespace atelier {
namespace {

// The corners of the view lie this far inside the quad, so that rounding at the screen's edge
// leaves no row of pixels uncovered.
constexpr float kInside = 1e-4f;

bool fillsTheScreen(const Camera& camera) {
    const Vec4 v = camera.viewport;
    return v.x <= 0 && v.y <= 0 && v.x + v.z >= 1 && v.y + v.w >= 1;
}

// Shaders that write every pixel of a triangle from either side: no blending, no discarding, no
// culling.
bool writesEveryPixel(const Material& material) {
    if (material.transparent()) return false;
    return material.shader() == "Atelier/Unlit" || material.shader() == "Atelier/CameraFeed";
}

float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether `p` lies on the inner side of the edge from a to b, by at least kInside, for a polygon
// wound the way `winding` (+1 or -1) says.
bool inside(Vec2 a, Vec2 b, Vec2 p, float winding) {
    return winding * cross(a, b, p) >= kInside * glm::length(b - a);
}

// The flat quad a, b, c, d (in order around it) on the screen, in normalized coordinates: convex,
// and holding all four corners of the view.
bool holdsTheView(const std::array<Vec2, 4>& quad) {
    const float winding = cross(quad[0], quad[1], quad[2]) > 0 ? 1.0f : -1.0f;
    for (int i = 0; i < 4; ++i)
        if (winding * cross(quad[size_t(i)], quad[size_t((i + 1) % 4)], quad[size_t((i + 2) % 4)]) <= 0)
            return false;  // not convex: a corner of the view could fall in its notch
    for (Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)})
        for (int i = 0; i < 4; ++i)
            if (!inside(quad[size_t(i)], quad[size_t((i + 1) % 4)], corner, winding)) return false;
    return true;
}

// The four corners of a two-triangle mesh in order around it, when its triangles share an edge:
// a, c (the first triangle's own), b, d (the second's own).
bool cornersInOrder(const std::vector<std::uint32_t>& indices, std::array<std::uint32_t, 4>& order) {
    if (indices.size() != 6) return false;
    for (int skip = 0; skip < 3; ++skip) {
        const std::uint32_t a = indices[size_t((skip + 1) % 3)], b = indices[size_t((skip + 2) % 3)];
        const std::uint32_t c = indices[size_t(skip)];
        int shared = 0;
        std::uint32_t d = c;
        for (size_t i = 3; i < 6; ++i) {
            if (indices[i] == a || indices[i] == b) {
                ++shared;
            } else {
                d = indices[i];
            }
        }
        if (shared == 2 && d != c) {
            order = {a, c, b, d};
            return true;
        }
    }
    return false;
}

bool coversTheView(const DrawItem& item, const CameraPass& pass) {
    auto* renderer = dynamic_cast<const MeshRenderer*>(item.renderer);
    if (!renderer || !renderer->mesh || !writesEveryPixel(*item.material)) return false;
    const Mesh& mesh = *renderer->mesh;
    if (mesh.positions.size() != 4 || mesh.submeshes.size() != 1) return false;
    std::array<std::uint32_t, 4> order{};
    if (!cornersInOrder(mesh.submeshes.front(), order)) return false;
    const Mat4 clip = pass.projection * pass.view * item.world;
    std::array<Vec2, 4> onScreen{};
    for (size_t i = 0; i < 4; ++i) {
        if (order[i] >= mesh.positions.size()) return false;
        const Vec4 at = clip * Vec4(mesh.positions[order[i]], 1.0f);
        if (at.w <= 1e-6f || at.z < -at.w || at.z > at.w) return false;  // behind, or clipped
        onScreen[i] = Vec2(at.x / at.w, at.y / at.w);
    }
    return holdsTheView(onScreen);
}

}  // namespace

bool hidesEarlierPasses(const CameraPass& pass) {
    if (!pass.camera || !fillsTheScreen(*pass.camera) || pass.clear == ClearFlags::Nothing) return false;
    for (const DrawItem& item : pass.opaque)
        if (coversTheView(item, pass)) return true;
    return false;
}

}  // namespace atelier
