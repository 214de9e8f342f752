// Pattern coordinates laid out per panel, as a tailor cuts cloth: the trunk (with the legs and
// anything hanging from the hips) in a front and a back panel, each sleeve in a front and a back
// half, so the seams run down the sides, over the shoulders, along the outside of the arm and
// under it. Within a panel the coordinates are solved so that one metre of cloth is one metre of
// pattern in every direction, v rising up the body (up the arm on a sleeve, over the shoulder
// towards the seam on top) and u to the right as seen from outside: a print keeps its scale and
// its direction over shoulders, sleeves and the flare of a skirt instead of smearing into streaks.
#pragma once
#include <vector>

#include "tools/modelgen/tri_mesh.h"

namespace atelier::modelgen {

// `mesh` (a sheet laid over the doll: a shell of her surface or a drape) with pattern coordinates,
// `repeat` metres per texture repeat. Vertices are split along the seams between panels only.
enum class PanelCut {
    Body,   // laid on the body: the cloth over the arms makes the sleeves
    Trunk,  // all of it trunk (a skirt hanging past the hands is still a skirt)
    Roll,   // a roll around the neck: its side turned towards the neck is cut apart from the outside
};
TriMesh withPanelUvs(const TriMesh& mesh, float repeat, PanelCut cut);

// A small shaped piece (a sole, a heel, a bag) with its pattern projected flat onto whichever
// side of a box each triangle faces most: never more than 1.7 times too large, never streaked.
TriMesh withBoxUvs(const TriMesh& mesh, float repeat);

// A tube through `points` (as tubeMesh makes it) whose pattern runs along it and around it at the
// cloth's scale: a hem's roll, a strap.
TriMesh patternedTube(const std::vector<vec3>& points, float r0, float r1, int sides, float repeat);

}  // namespace atelier::modelgen
