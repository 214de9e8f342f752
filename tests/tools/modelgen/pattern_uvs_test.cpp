// The pattern coordinates of the clothes: a print keeps one scale over the whole garment (no
// streaks over the shoulders, no squeezed bands around the sleeves) and no triangle of cloth gets
// coordinates that collapse or stretch the pattern in one direction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "tools/modelgen/garments.h"
#include "tools/modelgen/mesh_ops.h"

namespace atelier::modelgen {
namespace {

const GarmentContext& context() {
    static const GarmentContext shared(0.016f);
    return shared;
}

// The pattern repeats every 0.3 m of cloth.
constexpr float kRepeat = 0.3f;
// Triangles smaller or narrower than this show too little of a 30 cm pattern to matter, whatever
// their coordinates (the sliver left where a cut crosses a corner, the tip of a hem's rounded end).
constexpr float kSmallestTriangle = 2e-6f;
constexpr float kNarrowestTriangle = 0.0015f;

struct Stretch {
    float area = 0;     // of the triangle, square metres
    float density = 0;  // pattern area per cloth area, in repeats per square metre
    float ratio = 0;    // how much more the pattern is stretched one way than the other
    float width = 0;    // the triangle's smallest height, metres
};

// The map from a triangle's own plane to its pattern coordinates, by its two singular values.
Stretch stretchOf(const TriMesh& mesh, std::size_t t) {
    const vec3 p0 = mesh.positions[mesh.indices[t]], p1 = mesh.positions[mesh.indices[t + 1]],
               p2 = mesh.positions[mesh.indices[t + 2]];
    const vec2 t0 = mesh.uvs[mesh.indices[t]], t1 = mesh.uvs[mesh.indices[t + 1]],
               t2 = mesh.uvs[mesh.indices[t + 2]];
    const vec3 e1 = p1 - p0, e2 = p2 - p0;
    Stretch s;
    s.area = 0.5f * glm::length(glm::cross(e1, e2));
    if (s.area <= 0) return s;
    s.width = 2 * s.area / std::max({glm::length(e1), glm::length(e2), glm::distance(p1, p2)});
    // The triangle in its own plane: x along e1, y square to it.
    const vec3 x = glm::normalize(e1), y = glm::normalize(e2 - x * glm::dot(e2, x));
    const vec2 q1(glm::dot(e1, x), 0), q2(glm::dot(e2, x), glm::dot(e2, y));
    const vec2 d1 = t1 - t0, d2 = t2 - t0;
    // J maps (q1, q2) to (d1, d2): J = [d1 d2] [q1 q2]^-1.
    const glm::mat2 Q(q1, q2), D(d1, d2);
    const glm::mat2 J = D * glm::inverse(Q);
    const float a = J[0][0], b = J[1][0], c = J[0][1], d = J[1][1];
    const float frob = a * a + b * b + c * c + d * d, det = std::abs(a * d - b * c);
    const float root = std::sqrt(std::max(0.0f, frob * frob - 4 * det * det));
    const float big = std::sqrt(0.5f * (frob + root)),
                small = std::sqrt(std::max(0.0f, 0.5f * (frob - root)));
    s.density = det;
    s.ratio = small > 0 ? big / small : INFINITY;
    return s;
}

struct Spread {
    float median = 0;
    float nearMedian = 0;  // the share of the cloth's area within a factor of 2 of the median
    float stretched = 0;   // the share of the area stretched more than 3 to 1
    float worstRatio = 0;  // over the triangles big enough to matter
    std::string worstWhere;
};

Spread spreadOf(const TriMesh& mesh) {
    std::vector<Stretch> all;
    float total = 0;
    Spread out;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Stretch s = stretchOf(mesh, t);
        if (s.area < kSmallestTriangle || s.width < kNarrowestTriangle) continue;
        all.push_back(s);
        total += s.area;
        if (s.ratio > 3) out.stretched += s.area;
        if (s.ratio > out.worstRatio) {
            out.worstRatio = s.ratio;
            const vec3 c = mesh.positions[mesh.indices[t]];
            std::ostringstream where;
            where << "(" << c.x << ", " << c.y << ", " << c.z << ")";
            out.worstWhere = where.str();
        }
    }
    std::sort(all.begin(), all.end(),
              [](const Stretch& l, const Stretch& r) { return l.density < r.density; });
    float running = 0;
    for (const Stretch& s : all) {
        running += s.area;
        if (running >= total * 0.5f) {
            out.median = s.density;
            break;
        }
    }
    float near = 0;
    for (const Stretch& s : all)
        if (s.density >= out.median * 0.5f && s.density <= out.median * 2.0f) near += s.area;
    out.nearMedian = total > 0 ? near / total : 0;
    out.stretched = total > 0 ? out.stretched / total : 1;
    return out;
}

bool takesPattern(const GarmentDef& def) {
    return (def.slot >= 1 && def.slot <= 5) || def.kind == "hat";  // clothes, bags, shoes and hats
}

TEST(PatternUvs, EveryGarmentKeepsOneScaleAndNoTriangleStretchesThePattern) {
    const float expected = 1.0f / (kRepeat * kRepeat);
    for (const auto& def : garmentDefinitions()) {
        if (!takesPattern(def)) continue;
        SCOPED_TRACE(def.name);
        const Model model = buildGarment(def, context());
        TriMesh cloth;
        for (const auto& node : model.nodes)
            for (const auto& sub : node.submeshes)
                if (!node.name.ends_with("_Privezak")) cloth.append(sub.mesh);  // a bag's gold charm
        const Spread spread = spreadOf(cloth);
        EXPECT_NEAR(spread.median, expected, expected * 0.25f);
        EXPECT_GE(spread.nearMedian, 0.9f);
        // A round spot may turn a little oval where the cloth turns into the armpit, never a streak.
        EXPECT_LT(spread.stretched, 0.01f);
        EXPECT_LT(spread.worstRatio, 10.0f) << "at " << spread.worstWhere;
    }
}

// The gradient of u and of v on a triangle, in repeats per metre of cloth.
struct Gradients {
    vec3 u{0}, v{0};
};

Gradients gradientsOn(const TriMesh& mesh, std::size_t t) {
    const vec3 p[3] = {mesh.positions[mesh.indices[t]], mesh.positions[mesh.indices[t + 1]],
                       mesh.positions[mesh.indices[t + 2]]};
    const vec2 uv[3] = {mesh.uvs[mesh.indices[t]], mesh.uvs[mesh.indices[t + 1]],
                        mesh.uvs[mesh.indices[t + 2]]};
    const vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
    const float doubled = glm::length(n);
    Gradients g;
    if (doubled < 1e-9f) return g;
    const vec3 unit = n / doubled;
    // A linear function over the triangle from its corner values.
    for (int k = 0; k < 3; ++k) {
        const vec3 basis = glm::cross(unit, p[(k + 2) % 3] - p[(k + 1) % 3]) / doubled;
        g.u += basis * uv[k].x;
        g.v += basis * uv[k].y;
    }
    return g;
}

// On the long-sleeved top the pattern goes round the forearm at the cloth's own scale and rises
// along its bone, and over the top of the shoulders it keeps its scale running front to back.
TEST(PatternUvs, SleevesGoRoundTheArmAndShouldersKeepTheScale) {
    const auto& all = garmentDefinitions();
    const auto def = std::find_if(all.begin(), all.end(),
                                  [](const GarmentDef& d) { return d.name == "1_GEO_Odeca_Majica02"; });
    ASSERT_NE(def, all.end());
    const Model model = buildGarment(*def, context());
    const TriMesh& cloth = model.nodes[1].submeshes[0].mesh;
    const vec3 forearm = glm::normalize(vec3(0.255f - 0.305f, 1.122f - 0.878f, -0.020f));
    const float unit = 1.0f / kRepeat;
    int arm = 0, shoulder = 0;
    for (std::size_t t = 0; t + 2 < cloth.indices.size(); t += 3) {
        const Stretch s = stretchOf(cloth, t);
        if (s.area < kSmallestTriangle || s.width < kNarrowestTriangle) continue;
        const vec3 a = cloth.positions[cloth.indices[t]], b = cloth.positions[cloth.indices[t + 1]],
                   c = cloth.positions[cloth.indices[t + 2]];
        const vec3 centre = (a + b + c) / 3.0f, n = glm::normalize(glm::cross(b - a, c - a));
        const Gradients g = gradientsOn(cloth, t);
        if (centre.x > 0.27f && centre.y > 0.92f && centre.y < 1.05f && glm::length(centre - a) < 0.05f) {
            ++arm;
            EXPECT_NEAR(glm::length(g.u), unit, unit * 0.25f)
                << "forearm at " << centre.y << ", " << centre.z;
            EXPECT_GT(glm::dot(glm::normalize(g.v), forearm), 0.9f)
                << "forearm at " << centre.y << ", " << centre.z;
        }
        if (std::abs(centre.x) > 0.09f && std::abs(centre.x) < 0.15f && n.y > 0.8f) {
            ++shoulder;
            EXPECT_NEAR(glm::length(g.v), unit, unit * 0.3f)
                << "shoulder at " << centre.x << ", " << centre.z;
        }
    }
    EXPECT_GT(arm, 10);
    EXPECT_GT(shoulder, 10);
}

}  // namespace
}  // namespace atelier::modelgen
