#include "tools/modelgen/panel_uvs.h"

#include <array>
#include <cmath>
#include <map>

#include "tools/modelgen/body.h"
#include "tools/modelgen/mesh_ops.h"

namespace atelier::modelgen {

namespace {

using glm::dvec3;

// The trunk's front and back part at this depth: the side seams and the shoulder seams lie on it.
constexpr float kSeamPlaneZ = -0.012f;
// Below this cloth laid on the body has a seam down its middle, front and back, as trousers do:
// each leg's cloth then runs up its own leg, and no panel has to turn round the crotch. Skirts
// hang clear of the crotch and keep whole front and back panels.
constexpr float kCentreSeamTop = 0.95f;
constexpr int kMaxIterations = 1500;

// How a panel lies: `up` is where its pattern rises, `forward` where its front looks (square to
// `up`), `axis` a point on the line it wraps around (the trunk's middle, the arm's bone).
struct PanelFrame {
    vec3 up, forward, axis;
};

vec3 nearestOnSegment(vec3 p, vec3 a, vec3 b) {
    const float t = std::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
    return a + t * (b - a);
}

// A sleeve rises along the bone of the upper arm or of the forearm, whichever is nearer.
PanelFrame armFrame(vec3 p, float side) {
    const Skeleton& k = skeleton();
    const vec3 shoulder = mirrored(k.shoulder, side), elbow = mirrored(k.elbow, side),
               wrist = mirrored(k.wrist, side);
    const vec3 onUpper = nearestOnSegment(p, shoulder, elbow), onFore = nearestOnSegment(p, elbow, wrist);
    const bool upper = glm::distance(p, onUpper) <= glm::distance(p, onFore);
    const vec3 up = glm::normalize(upper ? shoulder - elbow : elbow - wrist);
    return {up, glm::normalize(vec3(0, 0, 1) - up * up.z), upper ? onUpper : onFore};
}

PanelFrame trunkFrame(vec3 p) {
    return {{0, 1, 0}, {0, 0, 1}, {0, p.y, kSeamPlaneZ}};
}

// One triangle's panel and the directions its pattern should run in: `alongU` and `alongV` are
// the wanted gradients of u and v (unit, square to each other, in the triangle's plane).
struct TrianglePlan {
    int panel = 0;
    vec3 alongU{0}, alongV{0};
    PanelFrame frame{};
    float front = 1;  // +1 on a front panel, -1 on a back one
};

TrianglePlan planTriangle(const vec3 p[3], PanelCut cut) {
    const vec3 centroid = (p[0] + p[1] + p[2]) / 3.0f;
    int region = 0;
    if (cut == PanelCut::Body) {
        const int group = bodySolid().nearestGroup(centroid);
        if (group == kArmLeft) region = 1;
        if (group == kArmRight) region = 2;
    }
    TrianglePlan plan;
    plan.frame = region == 0 ? trunkFrame(centroid) : armFrame(centroid, region == 1 ? 1.0f : -1.0f);
    plan.front = glm::dot(centroid - plan.frame.axis, plan.frame.forward) >= 0 ? 1.0f : -1.0f;
    plan.panel = region * 4 + (plan.front > 0 ? 0 : 1);
    if (cut == PanelCut::Body && region == 0 && centroid.y < kCentreSeamTop && centroid.x < 0)
        plan.panel += 2;
    const vec3 cross = glm::cross(p[1] - p[0], p[2] - p[0]);
    if (glm::length(cross) < 1e-12f) return plan;
    const vec3 n = glm::normalize(cross);
    // Where the cloth lies across the panel's up (the top of a shoulder, under the crotch), its
    // pattern runs on towards the seam: over the shoulder to the back panel, under to the back.
    // Over the top of a roll it runs on from its outside to the side turned to the neck.
    vec3 over = plan.frame.forward * plan.front;
    if (cut == PanelCut::Roll) {
        const vec3 out = centroid - plan.frame.axis;
        over = glm::normalize(vec3(out.x, 0, out.z));
        if (glm::dot(n, over) < 0) {
            plan.panel += 2;
            over = -over;
        }
    }
    const float facing = glm::dot(n, plan.frame.up);
    const vec3 wanted = plan.frame.up - over * (2.0f * facing * std::abs(facing));
    const vec3 inPlane = wanted - n * glm::dot(n, wanted);
    if (glm::length(inPlane) < 1e-6f) return plan;
    plan.alongV = glm::normalize(inPlane);
    plan.alongU = glm::cross(plan.alongV, n);
    return plan;
}

// Minimizes, over every triangle, its area times the squared difference between the gradient of
// the unknowns and the wanted one (a Poisson problem per panel), by conjugate gradients with the
// diagonal as preconditioner, starting from `x`.
class GradientFit {
public:
    explicit GradientFit(std::size_t unknowns) : diagonal_(unknowns, 0.0) {}

    // A sliver adds nothing: its corners are held by the triangles around it.
    void addTriangle(const std::array<std::uint32_t, 3>& ids, const vec3 p[3]) {
        const dvec3 q[3] = {dvec3(p[0]), dvec3(p[1]), dvec3(p[2])};
        const dvec3 cross = glm::cross(q[1] - q[0], q[2] - q[0]);
        const double doubleArea = glm::length(cross);
        Element e{ids, {}, {}};
        if (doubleArea < 1e-12) {
            elements_.push_back(e);
            return;
        }
        const dvec3 n = cross / doubleArea;
        for (int i = 0; i < 3; ++i)
            e.gradient[std::size_t(i)] = glm::cross(n, q[(i + 2) % 3] - q[(i + 1) % 3]) / doubleArea;
        e.area = doubleArea * 0.5;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                e.stiffness[std::size_t(i * 3 + j)] =
                    e.area * glm::dot(e.gradient[std::size_t(i)], e.gradient[std::size_t(j)]);
        for (int i = 0; i < 3; ++i)
            diagonal_[ids[std::size_t(i)]] += e.stiffness[std::size_t(i * 4)];
        elements_.push_back(e);
    }

    // `wanted[t]`: the gradient wanted on triangle t, in the order triangles were added.
    void solve(std::vector<double>& x, const std::vector<vec3>& wanted) const {
        const std::size_t n = x.size();
        std::vector<double> rhs(n, 0.0);
        for (std::size_t t = 0; t < elements_.size(); ++t) {
            const Element& e = elements_[t];
            for (int i = 0; i < 3; ++i)
                rhs[e.ids[std::size_t(i)]] += e.area * glm::dot(e.gradient[std::size_t(i)], dvec3(wanted[t]));
        }
        std::vector<double> r(n), z(n), d(n), q(n);
        apply(x, q);
        double rhsNorm = 0;
        for (std::size_t i = 0; i < n; ++i) {
            r[i] = rhs[i] - q[i];
            rhsNorm += rhs[i] * rhs[i];
        }
        auto precondition = [this](const std::vector<double>& from, std::vector<double>& to) {
            for (std::size_t i = 0; i < from.size(); ++i)
                to[i] = diagonal_[i] > 0 ? from[i] / diagonal_[i] : 0.0;
        };
        precondition(r, z);
        d = z;
        double rz = dot(r, z);
        for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
            if (dot(r, r) <= 1e-18 * rhsNorm) break;
            apply(d, q);
            const double dq = dot(d, q);
            if (dq <= 0) break;
            const double step = rz / dq;
            for (std::size_t i = 0; i < n; ++i) {
                x[i] += step * d[i];
                r[i] -= step * q[i];
            }
            precondition(r, z);
            const double next = dot(r, z);
            for (std::size_t i = 0; i < n; ++i)
                d[i] = z[i] + (next / rz) * d[i];
            rz = next;
        }
    }

private:
    struct Element {
        std::array<std::uint32_t, 3> ids;
        std::array<dvec3, 3> gradient;
        std::array<double, 9> stiffness;
        double area = 0;
    };

    static double dot(const std::vector<double>& a, const std::vector<double>& b) {
        double sum = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            sum += a[i] * b[i];
        return sum;
    }

    void apply(const std::vector<double>& x, std::vector<double>& out) const {
        std::fill(out.begin(), out.end(), 0.0);
        for (const Element& e : elements_)
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    out[e.ids[std::size_t(i)]] +=
                        e.stiffness[std::size_t(i * 3 + j)] * x[e.ids[std::size_t(j)]];
    }

    std::vector<Element> elements_;
    std::vector<double> diagonal_;
};

}  // namespace

TriMesh withPanelUvs(const TriMesh& mesh, float repeat, PanelCut cut) {
    // Cutting leaves several vertices at one place: the cloth is one piece where they meet.
    std::map<std::array<std::int64_t, 3>, std::uint32_t> placeOf;
    std::vector<std::uint32_t> place(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const vec3 q = glm::round(mesh.positions[i] * 1e5f);
        const std::array<std::int64_t, 3> key{std::int64_t(q.x), std::int64_t(q.y), std::int64_t(q.z)};
        place[i] = placeOf.try_emplace(key, std::uint32_t(placeOf.size())).first->second;
    }
    // An unknown per place and panel: the seams are where one place belongs to two panels.
    std::map<std::pair<std::uint32_t, int>, std::uint32_t> unknownOf;
    std::map<std::pair<std::uint32_t, int>, std::uint32_t> vertexOf;  // per vertex and panel
    std::vector<double> u, v;
    std::vector<vec3> wantedU, wantedV;
    std::vector<std::array<std::uint32_t, 3>> corners;
    std::vector<std::uint32_t> unknownOfVertex;  // per vertex of `out`
    TriMesh out;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const vec3 p[3] = {mesh.positions[mesh.indices[t]], mesh.positions[mesh.indices[t + 1]],
                           mesh.positions[mesh.indices[t + 2]]};
        const TrianglePlan plan = planTriangle(p, cut);
        std::array<std::uint32_t, 3> ids{}, vertices{};
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t vertex = mesh.indices[t + std::size_t(k)];
            auto [it, added] = unknownOf.try_emplace({place[vertex], plan.panel}, std::uint32_t(u.size()));
            if (added) {
                // The start: the panel seen flat from its front (or its back), which the fit then
                // unrolls around the sides.
                const vec3 right = glm::cross(plan.frame.up, plan.frame.forward) * plan.front;
                u.push_back(glm::dot(p[k] - plan.frame.axis, right));
                v.push_back(glm::dot(p[k], plan.frame.up));
            }
            ids[std::size_t(k)] = it->second;
            auto [at, fresh] = vertexOf.try_emplace({vertex, plan.panel}, 0);
            if (fresh) {
                at->second = out.addVertex(mesh.positions[vertex], mesh.normals[vertex]);
                unknownOfVertex.push_back(it->second);
            }
            vertices[std::size_t(k)] = at->second;
        }
        corners.push_back(ids);
        wantedU.push_back(plan.alongU);
        wantedV.push_back(plan.alongV);
        out.addTriangle(vertices[0], vertices[1], vertices[2]);
    }
    GradientFit fit(u.size());
    for (std::size_t t = 0; t < corners.size(); ++t) {
        const vec3 p[3] = {mesh.positions[mesh.indices[t * 3]], mesh.positions[mesh.indices[t * 3 + 1]],
                           mesh.positions[mesh.indices[t * 3 + 2]]};
        fit.addTriangle(corners[t], p);
    }
    fit.solve(u, wantedU);
    fit.solve(v, wantedV);
    for (std::size_t i = 0; i < out.positions.size(); ++i) {
        const std::uint32_t unknown = unknownOfVertex[i];
        out.uvs[i] = vec2(float(u[unknown]), float(v[unknown])) / repeat;
    }
    return out;
}

TriMesh withBoxUvs(const TriMesh& mesh, float repeat) {
    TriMesh out;
    std::map<std::pair<std::uint32_t, int>, std::uint32_t> vertexOf;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const vec3 p0 = mesh.positions[mesh.indices[t]], p1 = mesh.positions[mesh.indices[t + 1]],
                   p2 = mesh.positions[mesh.indices[t + 2]];
        const vec3 n = glm::cross(p1 - p0, p2 - p0), a = glm::abs(n);
        // The side faced most, and its right and up seen from outside.
        const int side = a.x >= a.y && a.x >= a.z ? (n.x > 0 ? 0 : 1)
                         : a.y >= a.z             ? (n.y > 0 ? 2 : 3)
                                                  : (n.z > 0 ? 4 : 5);
        static const vec3 rights[6] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {-1, 0, 0}};
        static const vec3 ups[6] = {{0, 1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}, {0, 1, 0}, {0, 1, 0}};
        std::uint32_t ids[3];
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t v = mesh.indices[t + std::size_t(k)];
            auto [it, added] = vertexOf.try_emplace({v, side}, 0);
            if (added) {
                const vec3 p = mesh.positions[v];
                it->second = out.addVertex(p, mesh.normals[v],
                                           vec2(glm::dot(p, rights[side]), glm::dot(p, ups[side])) / repeat);
            }
            ids[k] = it->second;
        }
        out.addTriangle(ids[0], ids[1], ids[2]);
    }
    return out;
}

TriMesh patternedTube(const std::vector<vec3>& points, float r0, float r1, int sides, float repeat) {
    constexpr float kTurn = 6.2831853f;
    TriMesh tube = tubeMesh(points, r0, r1, sides);
    if (points.size() < 2) return tube;
    const std::size_t row = std::size_t(sides) + 1, rings = points.size() * row;
    float along = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i) along += glm::distance(points[i - 1], points[i]);
        const float r = glm::mix(r0, r1, float(i) / float(points.size() - 1));
        for (std::size_t s = 0; s < row; ++s)
            tube.uvs[i * row + s] = vec2(along, kTurn * r * float(s) / float(sides)) / repeat;
    }
    // The rounded ends, by latitude and longitude.
    const std::size_t cap = (tube.uvs.size() - rings) / 2;
    for (std::size_t i = rings; i < tube.uvs.size(); ++i)
        tube.uvs[i] *= vec2(kTurn, 0.5f * kTurn) * ((i < rings + cap ? r0 : r1) / repeat);
    return tube;
}

}  // namespace atelier::modelgen
