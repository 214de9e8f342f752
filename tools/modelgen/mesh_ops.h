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
TriMesh clipMesh(const TriMesh& mesh, const Region& region);

// Every vertex moved `distance` along its normal.
TriMesh offsetMesh(const TriMesh& mesh, float distance);

// The sheet plus its back side `thickness` behind it (facing the other way), so that an opening
// in a garment shows cloth on the inside instead of nothing.
TriMesh withBackSide(const TriMesh& mesh, float thickness);

// Pattern coordinates: each triangle projected along its dominant axis, `repeat` metres per
// texture repeat. Horizontal coordinates follow the height everywhere, so horizontal stripes stay
// continuous around the figure. Vertices are split where projections meet.
TriMesh withPatternUvs(const TriMesh& mesh, float repeat);

// The triangles whose centroid lies in `region`, with the vertices they use.
TriMesh selectTriangles(const TriMesh& mesh, const Region& region);

// A closed ellipsoid as a latitude-longitude grid; `uv` gives each vertex its texture coordinates.
TriMesh ellipsoidMesh(vec3 centre, vec3 radii, int rings, int segments,
                      const std::function<vec2(vec3)>& uv = nullptr);

// The surface of a solid (its bounds grown a little), meshed every `cell` metres.
TriMesh meshSolid(const Solid& solid, float cell);

// The surface point reached from `from` going along `direction` (unit), or `from` when the ray
// misses within `reach` metres.
vec3 castOnto(const Solid& solid, vec3 from, vec3 direction, float reach);

}  // namespace atelier::modelgen
