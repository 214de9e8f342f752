// Baked occlusion: open skin stays at full light, the creases between the arms and the body and
// under the chin darken, and the game's importer sees it as the meshes' vertex colours.
#include "tools/modelgen/occlusion.h"

#include <gtest/gtest.h>

#include <algorithm>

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
