// What garments are built over: the body's surface meshed once, each vertex labelled with its
// body part, and the shells (the body surface over a set of parts, pushed out along the normals)
// and drapes (fabric that hangs from the widest part of the body below it) made from it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/modelgen/mesh_ops.h"
#include "tools/modelgen/panel_uvs.h"

namespace atelier::modelgen {

// A hanging sheet around a vertical axis: at each height the sheet lies `offset` outside the
// widest body below-or-at that height so far (it never tucks in going down), plus `flare` metres
// per metre of drop. Angles: 0 towards the front (+z), rising towards the doll's left (+x).
struct DrapeLayout {
    vec2 centre{0};  // x and z of the axis
    float top = 1.0f, hem = 0.7f;
    float offset = 0.008f;
    float flare = 0.0f;
    float flarePower = 1.0f;                   // how the flare grows with the drop: 1 straight, 2 bell-like
    float arcFrom = 0.0f, arcTo = 6.2831853f;  // radians; a full turn closes the ring
    float waveDepth = 0.0f;                    // waves at the hem, metres (a sheet laid, not settled)
    int waves = 0;
    float thickness = 0.003f;
    std::function<bool(int part)> parts;  // which body parts the sheet hangs over
    float cap = 1e9f;                     // never wider than this from the axis (0 distance: no cap)
    // The sheet hangs as if it began at this height (when above `top`): a belt then bridges the
    // hollow of the back as a sweater falling from the waist does, and the two never cross.
    float hangFrom = 0.0f;
    // Below this height the sheet is let fall as cloth onto the body (legs and trunk), so that
    // the cloth its flare gives the hem gathers into folds; above it, it stays as laid (where
    // tops and belts lie over it). Below the hem: not settled at all.
    float settleBelow = -1.0f;
    int folds = 12;               // how many folds a settled sheet gathers into around a full turn
    float flareKept = 0.55f;      // the share of its flare a settled sheet starts with, the rest in folds
    float bendStiffness = 0.15f;  // how hard a settled sheet resists bending (a knit, a fine silk)
    float ringSpacing = 0.025f;   // between the sheet's rings (metres down its axis)

    // A sleeve: the layout is given in a frame turned so that the arm runs straight down its y
    // axis; `tilt` turns that frame about `pivot` into the doll's. Gravity still pulls down in hers.
    glm::mat3 tilt{1.0f};
    vec3 pivot{0};
    bool tilted = false;
    // Below this height the flare is gathered back in, to none at the hem, and the hem is held
    // as laid: a cuff that closes the sleeve around the wrist.
    float gatherBelow = -1e9f;
    // The sheet is laid `offset` over the skin in each direction around its axis (a sleeve, its
    // top sewn to the fitted shoulder and its cuff closed on the wrist), not around the widest
    // body below; it falls onto the whole body, arms too, not only the trunk and legs.
    bool followsSkin = false;
    PanelCut cut = PanelCut::Trunk;
};

class GarmentContext {
public:
    // Small parts (feet, the head) are followed on a finer surface than the rest.
    enum class Detail { Coarse, Fine };

    GarmentContext(float cell, float fineCell = 0.010f);

    // The body surface over `parts` (names from the body-part table) and `margin` metres beyond
    // their borders, `offset` out from the skin, with a back side. Pattern coordinates.
    TriMesh shell(const std::vector<std::string>& parts, float offset, float margin = 0.015f,
                  Detail detail = Detail::Coarse) const;
    // The same over a region of the skin given by a test on points of the surface.
    TriMesh shellOver(const Region& region, float offset, Detail detail = Detail::Coarse) const;
    TriMesh drape(const DrapeLayout& layout) const;

    // The body surface, and the part of each of its vertices.
    struct Surface {
        TriMesh mesh;
        std::vector<int> labels;
    };
    const Surface& surface(Detail detail = Detail::Coarse) const {
        return detail == Detail::Fine ? fine_ : coarse_;
    }

private:
    Surface coarse_, fine_;
};

}  // namespace atelier::modelgen
