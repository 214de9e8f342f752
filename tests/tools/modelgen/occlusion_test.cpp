// Baked occlusion: open skin stays at full light, the creases between the arms and the body and
// under the chin darken, and the game's importer sees it as the meshes' vertex colours.
#include "tools/modelgen/occlusion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/asset_library.h"
#include "engine/scene/mesh.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene_object.h"
#include "generated_assets.h"
#include "tools/modelgen/body.h"
#include "tools/modelgen/doll.h"

namespace atelier::modelgen {
namespace {

TEST(Occlusion, OpenSkinIsLitAndCreasesAreDarker) {
    Model doll = buildDoll();
    bakeOcclusion(doll);
    float crown = 0, crownHeight = -1, darkest = 1;
    int creased = 0, vertices = 0;
    for (const ModelNode& node : doll.nodes) {
        for (const Submesh& sub : node.submeshes) {
            ASSERT_EQ(sub.occlusion.size(), sub.mesh.positions.size());
            for (std::size_t v = 0; v < sub.occlusion.size(); ++v) {
                const float o = sub.occlusion[v];
                ++vertices;
                darkest = std::min(darkest, o);
                if (o < 0.8f) ++creased;
                if (sub.mesh.positions[v].y > crownHeight) crownHeight = sub.mesh.positions[v].y, crown = o;
            }
        }
    }
    EXPECT_GT(crown, 0.9f);
    EXPECT_GE(darkest, 0.45f);
    EXPECT_LT(darkest, 0.7f);
    // Creases are a small share of the skin.
    EXPECT_GT(creased, vertices / 100);
    EXPECT_LT(creased, vertices / 4);
}

// The occlusion of the head's skin at the vertex nearest to (x, y) on the face's front.
float faceShadeAt(const Model& doll, float x, float y) {
    const Submesh& skin = doll.nodes[std::size_t(doll.findNode("Glava"))].submeshes[0];
    float best = 1e9f, shade = -1;
    for (std::size_t v = 0; v < skin.mesh.positions.size(); ++v) {
        const vec3 p = skin.mesh.positions[v];
        if (skin.mesh.normals[v].z < 0.5f) continue;  // facing the front
        const float d = std::hypot(p.x - x, p.y - y);
        if (d < best) best = d, shade = skin.occlusion[v];
    }
    return shade;
}

// The nose and lips stand close to the skin around them without hiding much of the sky from it:
// beside the upper lip, the cheeks, under the eyes and the forehead stay open; the groove under
// the nose still darkens.
TEST(Occlusion, TheFaceIsOpenBesideItsFeatures) {
    Model doll = buildDoll();
    bakeOcclusion(doll);
    const Skeleton& k = skeleton();
    struct Spot {
        const char* name;
        float x, y;
    };
    for (const Spot& open :
         {Spot{"beside the upper lip", 0.02f, k.mouthHeight + 0.018f},
          Spot{"beside the upper lip, right", -0.02f, k.mouthHeight + 0.018f},
          Spot{"cheek", 0.036f, k.mouthHeight + 0.034f}, Spot{"under the eye", 0.036f, k.eyeHeight - 0.012f},
          Spot{"under the eye, right", -0.036f, k.eyeHeight - 0.012f},
          Spot{"forehead", 0.0f, k.eyeHeight + 0.035f}})
        EXPECT_GT(faceShadeAt(doll, open.x, open.y), 0.82f) << open.name;
    EXPECT_LT(faceShadeAt(doll, 0.0f, k.mouthHeight + 0.010f),
              faceShadeAt(doll, 0.036f, k.mouthHeight + 0.034f) - 0.2f);
}

TEST(Occlusion, ReachesTheGameAsVertexColours) {
    AssetLibrary library(testing::generatedAssets() / "Resources");
    const auto doll = library.templateObject("FBX/" + std::string(kDollName));
    ASSERT_TRUE(doll);
    const auto* torso = doll->findChild("Grudi_Gore")->getComponent<MeshRenderer>();
    ASSERT_TRUE(torso && torso->mesh);
    ASSERT_EQ(torso->mesh->colors.size(), torso->mesh->positions.size());
    const auto [lo, hi] = std::minmax_element(torso->mesh->colors.begin(), torso->mesh->colors.end(),
                                              [](const Vec4& a, const Vec4& b) { return a.x < b.x; });
    EXPECT_LT(lo->x, 0.9f);
    EXPECT_GT(hi->x, 0.99f);
    EXPECT_EQ(hi->w, 1.0f);
}

}  // namespace
}  // namespace atelier::modelgen
