#include "tools/modelgen/mesh_ops.h"

#include <cmath>
#include <map>

#include "tools/modelgen/surface_nets.h"

namespace atelier::modelgen {

namespace {

struct Corner {
    vec3 position, normal;
    vec2 uv;
};

Corner cornerOf(const TriMesh& mesh, std::uint32_t i) {
    return {mesh.positions[i], mesh.normals[i], mesh.uvs[i]};
}

Corner mixCorners(const Corner& a, const Corner& b, float t) {
    return {glm::mix(a.position, b.position, t), glm::normalize(glm::mix(a.normal, b.normal, t)),
            glm::mix(a.uv, b.uv, t)};
}

// The point between an inside corner `in` and an outside corner `out` where the region ends.
Corner border(const Corner& in, const Corner& out, const Region& region) {
    float lo = 0, hi = 1;
    for (int step = 0; step < 10; ++step) {
        const float mid = (lo + hi) * 0.5f;
        (region(glm::mix(in.position, out.position, mid)) ? lo : hi) = mid;
    }
    return mixCorners(in, out, (lo + hi) * 0.5f);
}

void emitPolygon(TriMesh& out, const std::vector<Corner>& polygon) {
    if (polygon.size() < 3) return;
    std::vector<std::uint32_t> ids;
    for (const auto& c : polygon)
        ids.push_back(out.addVertex(c.position, c.normal, c.uv));
    for (std::size_t i = 1; i + 1 < ids.size(); ++i)
        out.addTriangle(ids[0], ids[i], ids[i + 1]);
}

}  // namespace

TriMesh clipMesh(const TriMesh& mesh, const Region& region) {
    std::vector<char> inside(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
        inside[i] = region(mesh.positions[i]);
    TriMesh out;
    std::vector<std::int32_t> kept(mesh.positions.size(), -1);
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const std::uint32_t v[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        const int count = inside[v[0]] + inside[v[1]] + inside[v[2]];
        if (count == 0) continue;
        if (count == 3) {
            std::uint32_t ids[3];
            for (int c = 0; c < 3; ++c) {
                if (kept[v[c]] < 0)
                    kept[v[c]] =
                        std::int32_t(out.addVertex(mesh.positions[v[c]], mesh.normals[v[c]], mesh.uvs[v[c]]));
                ids[c] = std::uint32_t(kept[v[c]]);
            }
            out.addTriangle(ids[0], ids[1], ids[2]);
            continue;
        }
        std::vector<Corner> polygon;
        for (int c = 0; c < 3; ++c) {
            const Corner a = cornerOf(mesh, v[c]);
            const Corner b = cornerOf(mesh, v[(c + 1) % 3]);
            const bool ina = inside[v[c]], inb = inside[v[(c + 1) % 3]];
            if (ina) polygon.push_back(a);
            if (ina && !inb) polygon.push_back(border(a, b, region));
            if (!ina && inb) polygon.push_back(border(b, a, region));
        }
        emitPolygon(out, polygon);
    }
    return out;
}

TriMesh offsetMesh(const TriMesh& mesh, float distance) {
    TriMesh out = mesh;
    for (std::size_t i = 0; i < out.positions.size(); ++i)
        out.positions[i] += out.normals[i] * distance;
    return out;
}

TriMesh withBackSide(const TriMesh& mesh, float thickness) {
    TriMesh back = offsetMesh(mesh, -thickness);
    for (auto& n : back.normals)
        n = -n;
    for (std::size_t t = 0; t < back.indices.size(); t += 3)
        std::swap(back.indices[t + 1], back.indices[t + 2]);
    TriMesh out = mesh;
    out.append(back);
    return out;
}

TriMesh withPatternUvs(const TriMesh& mesh, float repeat) {
    TriMesh out;
    std::map<std::pair<std::uint32_t, int>, std::uint32_t> split;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                   c = mesh.positions[mesh.indices[t + 2]];
        const vec3 n = glm::abs(glm::cross(b - a, c - a));
        const int axis = (n.x >= n.y && n.x >= n.z) ? 0 : (n.z >= n.y ? 2 : 1);
        std::uint32_t ids[3];
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t v = mesh.indices[t + k];
            auto [it, added] = split.try_emplace({v, axis}, 0);
            if (added) {
                const vec3 p = mesh.positions[v];
                const vec2 uv = axis == 0 ? vec2(p.z, p.y) : axis == 2 ? vec2(p.x, p.y) : vec2(p.x, p.z);
                it->second = out.addVertex(p, mesh.normals[v], uv / repeat);
            }
            ids[k] = it->second;
        }
        out.addTriangle(ids[0], ids[1], ids[2]);
    }
    return out;
}

TriMesh selectTriangles(const TriMesh& mesh, const Region& region) {
    TriMesh out;
    std::vector<std::int32_t> kept(mesh.positions.size(), -1);
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const vec3 centroid = (mesh.positions[mesh.indices[t]] + mesh.positions[mesh.indices[t + 1]] +
                               mesh.positions[mesh.indices[t + 2]]) /
                              3.0f;
        if (!region(centroid)) continue;
        std::uint32_t ids[3];
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t v = mesh.indices[t + k];
            if (kept[v] < 0)
                kept[v] = std::int32_t(out.addVertex(mesh.positions[v], mesh.normals[v], mesh.uvs[v]));
            ids[k] = std::uint32_t(kept[v]);
        }
        out.addTriangle(ids[0], ids[1], ids[2]);
    }
    return out;
}

TriMesh ellipsoidMesh(vec3 centre, vec3 radii, int rings, int segments, const std::function<vec2(vec3)>& uv) {
    TriMesh out;
    for (int r = 0; r <= rings; ++r) {
        const float polar = float(M_PI) * float(r) / float(rings);
        for (int s = 0; s <= segments; ++s) {
            const float around = 2.0f * float(M_PI) * float(s) / float(segments);
            const vec3 unit(std::sin(polar) * std::sin(around), std::cos(polar),
                            std::sin(polar) * std::cos(around));
            const vec3 p = centre + unit * radii;
            const vec3 n = glm::normalize(unit / radii);
            out.addVertex(p, n,
                          uv ? uv(p) : vec2(float(s) / float(segments), 1.0f - float(r) / float(rings)));
        }
    }
    const auto row = std::uint32_t(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = std::uint32_t(r) * row + std::uint32_t(s), b = a + row;
            out.addTriangle(a, b, b + 1);
            out.addTriangle(a, b + 1, a + 1);
        }
    }
    return out;
}

TriMesh meshSolid(const Solid& solid, float cell) {
    return meshField([&solid](vec3 p) { return solid.distance(p); }, solid.bounds().grown(cell * 3), cell);
}

vec3 castOnto(const Solid& solid, vec3 from, vec3 direction, float reach) {
    float travelled = 0;
    vec3 p = from;
    for (int step = 0; step < 200 && travelled < reach; ++step) {
        const float d = solid.distance(p);
        if (d < 1e-4f) return p;
        p += direction * d;
        travelled += d;
    }
    return from;
}

}  // namespace atelier::modelgen
