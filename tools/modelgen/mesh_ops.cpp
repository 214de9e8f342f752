/*
 * Cuts, copies, reshapes and builds triangle meshes, and also adds tubes to solids and finds
 * points on them. The mesh operations leave their input alone and return a new mesh, so they can
 * be chained. A region is a yes-or-no test on a position: clipMesh cuts triangles where the answer
 * changes, while selectTriangles keeps or drops them whole. Functions differ in when two vertices
 * count as one: nearEdges compares exact positions, openEdges rounded ones, and welded wants
 * normal and uv equal too.
 */
#include "tools/modelgen/mesh_ops.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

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
    // Bisection: `lo` stays on the inside and `hi` on the outside. Ten halvings leave 1/1024 of
    // the edge, so the middle is off by at most 1/2048, or 0.005 mm on a 10 mm edge. If the
    // region's border crosses the edge several times, one of the crossings is found.
    float lo = 0, hi = 1;
    for (int step = 0; step < 10; ++step) {
        const float mid = (lo + hi) * 0.5f;
        (region(glm::mix(in.position, out.position, mid)) ? lo : hi) = mid;
    }
    return mixCorners(in, out, (lo + hi) * 0.5f);
}

// Fans out from the first corner, which suits the convex pieces clipMesh makes. Vertices are not
// shared with other pieces; welded can merge them afterwards.
void emitPolygon(TriMesh& out, const std::vector<Corner>& polygon) {
    if (polygon.size() < 3) return;
    std::vector<std::uint32_t> ids;
    for (const auto& c : polygon)
        ids.push_back(out.addVertex(c.position, c.normal, c.uv));
    for (std::size_t i = 1; i + 1 < ids.size(); ++i)
        out.addTriangle(ids[0], ids[i], ids[i + 1]);
}

// Whether a point lies within `band` of an open edge of `mesh` (an edge of only one triangle).
Region nearEdges(const TriMesh& mesh, float band) {
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> uses;
    // Clipping and meshing leave coincident vertices; edges are matched by position.
    std::map<std::tuple<float, float, float>, std::uint32_t> same;
    // Maps each vertex to the first one at exactly the same position, so triangles that meet at
    // duplicated vertices still count as neighbours.
    std::vector<std::uint32_t> canonical(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const vec3 p = mesh.positions[i];
        canonical[i] = same.try_emplace({p.x, p.y, p.z}, std::uint32_t(i)).first->second;
    }
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            std::uint32_t a = canonical[mesh.indices[t + k]], b = canonical[mesh.indices[t + (k + 1) % 3]];
            // Neighbouring triangles run along their common edge in opposite directions; ordering
            // the ends makes both count for the same entry.
            if (a > b) std::swap(a, b);
            ++uses[{a, b}];
        }
    // Shared ownership lets the returned function outlive this call, and its copies use one list.
    auto points = std::make_shared<std::vector<vec3>>();
    for (const auto& [edge, count] : uses) {
        if (count != 1) continue;
        points->push_back(mesh.positions[edge.first]);
        // The test measures to one end and the middle of each open edge, not to the line between
        // them, so the band should not be small against the edges' length.
        points->push_back((mesh.positions[edge.first] + mesh.positions[edge.second]) * 0.5f);
    }
    return [points, band](vec3 p) {
        for (const vec3& q : *points)
            if (glm::distance(p, q) < band) return true;
        return false;
    };
}

}  // namespace

// `given` replaces the region's verdict per vertex. It needs one entry for each vertex, exactly 0
// or 1, because the entries are summed below. The region is still asked where a cut edge ends. A
// triangle with its three corners outside is dropped even if the region touches its middle.
TriMesh clipMesh(const TriMesh& mesh, const Region& region, const std::vector<char>* given) {
    std::vector<char> inside;
    if (given) {
        inside = *given;
    } else {
        inside.resize(mesh.positions.size());
        for (std::size_t i = 0; i < mesh.positions.size(); ++i)
            inside[i] = region(mesh.positions[i]);
    }
    TriMesh out;
    // The new index of a copied vertex, or -1 before its first use, so whole triangles go on
    // sharing vertices.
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
        // Walks the corners in order, which keeps the winding. One corner inside gives a triangle
        // of that corner and two border points; two inside give four corners, which emitPolygon
        // splits in two.
        std::vector<Corner> polygon;
        for (int c = 0; c < 3; ++c) {
            const Corner a = cornerOf(mesh, v[c]);
            const Corner b = cornerOf(mesh, v[(c + 1) % 3]);
            const bool ina = inside[v[c]], inb = inside[v[(c + 1) % 3]];
            if (ina) polygon.push_back(a);
            // The inside corner goes first here and in the next line, so two triangles sharing a
            // cut edge search it from the same end and get the same border point, leaving no
            // crack.
            if (ina && !inb) polygon.push_back(border(a, b, region));
            if (!ina && inb) polygon.push_back(border(b, a, region));
        }
        emitPolygon(out, polygon);
    }
    return out;
}

// Moves along the vertex normals, outwards for a positive distance. Coincident vertices with
// different normals move apart.
TriMesh offsetMesh(const TriMesh& mesh, float distance) {
    TriMesh out = mesh;
    for (std::size_t i = 0; i < out.positions.size(); ++i)
        out.positions[i] += out.normals[i] * distance;
    return out;
}

TriMesh withBackSide(const TriMesh& mesh, float thickness, float band) {
    TriMesh back = offsetMesh(mesh, -thickness);
    for (auto& n : back.normals)
        n = -n;
    // With the normals turned round, the winding has to follow, or the back would still face the
    // front.
    for (std::size_t t = 0; t < back.indices.size(); t += 3)
        std::swap(back.indices[t + 1], back.indices[t + 2]);
    // Only back triangles near the front's open edges are kept. Their centres already lie
    // `thickness` behind the front, so a band no larger than that would find next to nothing. A
    // band of 0 keeps the whole back.
    if (band > 0) back = selectTriangles(back, nearEdges(mesh, band));
    TriMesh out = mesh;
    out.append(back);
    return out;
}

// Wraps the pattern round an upright cylinder: u is the angle times a fixed radius of 0.15, v the
// height, both divided by `repeat`. With a repeat of 0.1, a quarter turn is 0.236 / 0.1, or about
// 2.4 repeats, however wide the mesh is there.
TriMesh withPatternUvs(const TriMesh& mesh, float repeat) {
    constexpr float kRadius = 0.15f;
    constexpr float kTurn = 6.2831853f;
    auto around = [](vec3 p) { return std::atan2(p.x, p.z + 0.012f); };
    TriMesh out;
    // A vertex on the seam may be needed with two u values, so it is stored once for each.
    std::map<std::pair<std::uint32_t, bool>, std::uint32_t> split;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        float angle[3];
        float lo = 10, hi = -10;
        for (int k = 0; k < 3; ++k) {
            angle[k] = around(mesh.positions[mesh.indices[t + k]]);
            lo = std::min(lo, angle[k]);
            hi = std::max(hi, angle[k]);
        }
        // The angle jumps from pi to -pi at the back. A triangle with corners at 3.1 and -3.1
        // spans 6.2, more than half a turn, so it crosses the jump; adding a full turn turns -3.1
        // into 3.18, and the pattern does not run backwards across it.
        const bool acrossSeam = hi - lo > kTurn * 0.5f;
        std::uint32_t ids[3];
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t v = mesh.indices[t + k];
            const bool wrap = acrossSeam && angle[k] < 0;
            auto [it, added] = split.try_emplace({v, wrap}, 0);
            if (added) {
                const vec3 p = mesh.positions[v];
                const float a = angle[k] + (wrap ? kTurn : 0.0f);
                it->second = out.addVertex(p, mesh.normals[v], vec2(a * kRadius, p.y) / repeat);
            }
            ids[k] = it->second;
        }
        out.addTriangle(ids[0], ids[1], ids[2]);
    }
    return out;
}

// Merges vertices whose position, normal and uv are exactly equal, so hard edges and uv seams stay
// split. Triangles keep their number and order.
TriMesh welded(const TriMesh& mesh) {
    TriMesh out;
    std::map<std::array<float, 8>, std::uint32_t> seen;
    std::vector<std::uint32_t> remap(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const vec3 p = mesh.positions[i], n = mesh.normals[i];
        const vec2 uv = mesh.uvs[i];
        const std::array<float, 8> key{p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y};
        auto [it, added] = seen.try_emplace(key, 0);
        if (added) it->second = out.addVertex(p, n, uv);
        remap[i] = it->second;
    }
    for (auto index : mesh.indices)
        out.indices.push_back(remap[index]);
    return out;
}

std::vector<EdgeChain> openEdges(const TriMesh& mesh) {
    // Places: vertices within a hundredth of a millimetre are one.
    std::map<std::array<std::int64_t, 3>, std::uint32_t> placeOf;
    std::vector<std::vector<std::uint32_t>> places;
    std::vector<std::uint32_t> place(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const vec3 q = glm::round(mesh.positions[i] * 1e5f);
        const std::array<std::int64_t, 3> key{std::int64_t(q.x), std::int64_t(q.y), std::int64_t(q.z)};
        auto [it, added] = placeOf.try_emplace(key, std::uint32_t(places.size()));
        if (added) places.emplace_back();
        places[it->second].push_back(std::uint32_t(i));
        place[i] = it->second;
    }
    // An edge is open when only one triangle has it.
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> uses;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> directed;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t a = place[mesh.indices[t + std::size_t(k)]];
            const std::uint32_t b = place[mesh.indices[t + std::size_t((k + 1) % 3)]];
            // Rounding can put both ends of a tiny edge in one place; such an edge has no
            // direction to follow.
            if (a == b) continue;
            ++uses[{std::min(a, b), std::max(a, b)}];
            // Kept in the triangle's own direction, so the chains run the way the mesh is wound.
            directed.push_back({a, b});
        }
    }
    // The two highest values are marks, kNone for no way on and kNone - 1 for more than one, which
    // the walk tests together.
    constexpr std::uint32_t kNone = ~0u;
    std::vector<std::uint32_t> next(places.size(), kNone);
    // Open edges leaving and arriving at each place. On a plain border both are 1; anything else
    // is an end or a pinch.
    std::vector<int> starts(places.size(), 0), ends(places.size(), 0);
    for (const auto& [a, b] : directed) {
        if (uses[{std::min(a, b), std::max(a, b)}] != 1) continue;
        next[a] = next[a] == kNone ? b : kNone - 1;  // two ways on: a pinch
        ++starts[a], ++ends[b];
    }
    std::vector<EdgeChain> chains;
    std::vector<char> done(places.size(), 0);
    auto follow = [&](std::uint32_t from) {
        EdgeChain chain;
        std::uint32_t at = from;
        while (true) {
            done[at] = 1;
            // A chain holds the whole group of vertices at a place, so a caller who moves the
            // border can move its duplicates together.
            chain.vertices.push_back(places[at]);
            const std::uint32_t to = next[at];
            if (to >= kNone - 1 || starts[at] != 1) break;
            // Back at the start: the loop is marked closed and its first place is not repeated.
            if (to == from) {
                chain.closed = true;
                break;
            }
            // The place where the walk must stop still belongs to the chain as its last point.
            if (done[to] || ends[to] != 1) {
                chain.vertices.push_back(places[to]);
                break;
            }
            at = to;
        }
        if (chain.vertices.size() >= 2) chains.push_back(std::move(chain));
    };
    // Chains that begin at a pinch or a dead end first, then the loops.
    for (std::uint32_t p = 0; p < places.size(); ++p)
        if (!done[p] && starts[p] == 1 && ends[p] != 1) follow(p);
    // Had this pass gone first, it could have started in the middle of an open chain and split it.
    for (std::uint32_t p = 0; p < places.size(); ++p)
        if (!done[p] && starts[p] == 1) follow(p);
    return chains;
}

// Judges a triangle by its centre and makes no new vertices, so the border follows the existing
// triangles rather than the region's exact edge.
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
    // Rows run from the top pole to the bottom one. The first and last columns coincide, so u can
    // reach 1 without running back to 0.
    for (int r = 0; r <= rings; ++r) {
        const float polar = float(M_PI) * float(r) / float(rings);
        for (int s = 0; s <= segments; ++s) {
            const float around = 2.0f * float(M_PI) * float(s) / float(segments);
            const vec3 unit(std::sin(polar) * std::sin(around), std::cos(polar),
                            std::sin(polar) * std::cos(around));
            const vec3 p = centre + unit * radii;
            // Dividing by the radii gives the ellipsoid's true normal, which is not radial unless
            // the radii are equal. No radius may be zero.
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

// The margin of three cells keeps the surface clear of the sampled box's sides, where it would be
// cut open.
TriMesh meshSolid(const Solid& solid, float cell) {
    return meshField([&solid](vec3 p) { return solid.distance(p); }, solid.bounds().grown(cell * 3), cell);
}

// The radius changes evenly by point, not by length: with five points the second piece runs from a
// quarter to half of the way from r0 to r1. The first piece blends fully into what the solid
// already holds, later ones half as much. Fewer than two points add nothing.
void addTube(Solid& solid, const std::vector<vec3>& points, float r0, float r1, float blend) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const float t0 = float(i) / float(points.size() - 1), t1 = float(i + 1) / float(points.size() - 1);
        solid.add(Shape::cone(points[i], points[i + 1], glm::mix(r0, r1, t0), glm::mix(r0, r1, t1),
                              i ? blend * 0.5f : blend));
    }
}

TriMesh tubeMesh(const std::vector<vec3>& points, float r0, float r1, int sides) {
    TriMesh out;
    const std::size_t count = points.size();
    if (count < 2) return out;
    // Equal end points mean a ring, whose tangents at the join then look across it to the
    // neighbour on the other side.
    const bool loop = glm::distance(points.front(), points.back()) < 1e-6f;
    vec3 normal(0);
    for (std::size_t i = 0; i < count; ++i) {
        const vec3 prev = points[i ? i - 1 : (loop ? count - 2 : 0)];
        const vec3 next = points[i + 1 < count ? i + 1 : (loop ? 1 : count - 1)];
        const vec3 tangent = glm::normalize(next - prev);
        if (i == 0) {
            // Any direction not parallel to the tangent will do. A nearly vertical tangent would
            // make the cross product with the y axis vanish, so the x axis steps in.
            const vec3 helper = std::abs(tangent.y) < 0.9f ? vec3(0, 1, 0) : vec3(1, 0, 0);
            normal = glm::normalize(glm::cross(helper, tangent));
        }
        // The frame is carried along the curve, so the facets do not twist.
        normal = glm::normalize(normal - glm::dot(normal, tangent) * tangent);
        const vec3 binormal = glm::cross(tangent, normal);
        const float r = glm::mix(r0, r1, float(i) / float(count - 1));
        for (int s = 0; s <= sides; ++s) {
            const float a = 6.2831853f * float(s) / float(sides);
            const vec3 dir = std::cos(a) * normal + std::sin(a) * binormal;
            out.addVertex(points[i] + dir * r, dir);
        }
    }
    const auto row = std::uint32_t(sides + 1);
    for (std::uint32_t i = 0; i + 1 < count; ++i) {
        for (std::uint32_t s = 0; s < std::uint32_t(sides); ++s) {
            const std::uint32_t a = i * row + s, b = a + row;
            out.addTriangle(a, a + 1, b + 1);
            out.addTriangle(a, b + 1, b);
        }
    }
    // An open tube is closed by a whole ellipsoid at either end, half of it hidden inside; a ring
    // needs none.
    if (!loop) {
        out.append(ellipsoidMesh(points.front(), vec3(r0), 4, sides));
        out.append(ellipsoidMesh(points.back(), vec3(r1), 4, sides));
    }
    return out;
}

// Steps forward by the distance to the solid, which cannot jump over the surface as long as that
// distance is not overstated. `direction` must be of unit length, or steps and `reach` are
// measured wrongly. A start inside the solid is returned at once.
vec3 castOnto(const Solid& solid, vec3 from, vec3 direction, float reach) {
    float travelled = 0;
    vec3 p = from;
    for (int step = 0; step < 200 && travelled < reach; ++step) {
        const float d = solid.distance(p);
        if (d < 1e-4f) return p;
        p += direction * d;
        travelled += d;
    }
    // A miss gives back the starting point, which a caller cannot tell from a start already on the
    // surface.
    return from;
}

}  // namespace atelier::modelgen
