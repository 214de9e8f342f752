// Operations on generated meshes: cutting along a region's border, offsetting along the normals,
// giving a sheet a back side, and texture coordinates for tinted, tiled patterns.
#pragma once
#include <functional>

#include "tools/modelgen/sdf.h"

namespace atelier::modelgen {

using Region = std::function<bool(vec3)>;

// The part of `mesh` inside `region`. Triangles that the border crosses are cut where it crosses
// their edges (found by bisection), so the cut follows the region's own smooth border instead of
// the triangles' staircase.
// `inside`, when given, already holds the region test of each vertex.
TriMesh clipMesh(const TriMesh& mesh, const Region& region, const std::vector<char>* inside = nullptr);

// Every vertex moved `distance` along its normal.
TriMesh offsetMesh(const TriMesh& mesh, float distance);

// The sheet plus its back side `thickness` behind it (facing the other way), so that an opening
// in a garment shows cloth on the inside instead of nothing. With `band`, only the triangles
// within that distance of the sheet's open edges get a back side: deeper inside nobody looks.
TriMesh withBackSide(const TriMesh& mesh, float thickness, float band = 0.0f);

// Pattern coordinates, `repeat` metres per texture repeat: around the body's vertical axis
// (measured on a 0.15 m radius, so the pattern keeps its proportions on the torso) and up the
// height. Vertices are split only along the seam at the back.
TriMesh withPatternUvs(const TriMesh& mesh, float repeat);

// Vertices with the same position, normal and texture coordinates merged into one.
TriMesh welded(const TriMesh& mesh);

// The open edges of a sheet, each a chain of places in order; `vertices[i]` are the mesh's
// vertices at place i (a cut leaves several copies at one place). `closed` when the chain comes
// back to its start. Where open edges meet at one place (a pinch), a chain ends there.
struct EdgeChain {
    std::vector<std::vector<std::uint32_t>> vertices;
    bool closed = false;
};
std::vector<EdgeChain> openEdges(const TriMesh& mesh);

// The triangles whose centroid lies in `region`, with the vertices they use.
TriMesh selectTriangles(const TriMesh& mesh, const Region& region);

// A closed ellipsoid as a latitude-longitude grid; `uv` gives each vertex its texture coordinates.
TriMesh ellipsoidMesh(vec3 centre, vec3 radii, int rings, int segments,
                      const std::function<vec2(vec3)>& uv = nullptr);

// The surface of a solid (its bounds grown a little), meshed every `cell` metres.
TriMesh meshSolid(const Solid& solid, float cell);

// Round cones through `points` (radius from r0 at the first to r1 at the last) added to `solid`.
void addTube(Solid& solid, const std::vector<vec3>& points, float r0, float r1, float blend = 0.0f);

// A tube of `sides` facets through `points`, radius from r0 to r1; open ends get round caps
// (a tube whose last point is its first closes on itself). Cheap next to meshing a solid.
TriMesh tubeMesh(const std::vector<vec3>& points, float r0, float r1, int sides = 8);

// The surface point reached from `from` going along `direction` (unit), or `from` when the ray
// misses within `reach` metres.
vec3 castOnto(const Solid& solid, vec3 from, vec3 direction, float reach);

}  // namespace atelier::modelgen
