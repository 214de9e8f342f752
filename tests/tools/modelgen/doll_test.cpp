// The doll as the generator builds it: her 45 parts, the head's materials and face layout, her
// size and facing, and the same bytes on every run.
#include <gtest/gtest.h>

#include "tools/modelgen/body.h"
#include "tools/modelgen/doll.h"
#include "tools/modelgen/face.h"
#include "tools/modelgen/gltf_writer.h"

namespace atelier::modelgen {
namespace {

const Model& doll() {
    static const Model model = buildDoll();
    return model;
}

TEST(Doll, HasTheFortyFivePartsInOrderAsDirectChildrenWithMeshes) {
    const Model& model = doll();
    ASSERT_EQ(model.nodes.size(), 1 + kBodyParts.size());
    EXPECT_EQ(model.nodes[0].name, kDollName);
    for (std::size_t i = 0; i < kBodyParts.size(); ++i) {
        SCOPED_TRACE(kBodyParts[i]);
        const ModelNode& node = model.nodes[i + 1];
        EXPECT_EQ(node.name, kBodyParts[i]);
        EXPECT_EQ(node.parent, 0);
        ASSERT_FALSE(node.submeshes.empty());
        EXPECT_GT(node.submeshes[0].mesh.triangleCount(), 20u);
    }
}

TEST(Doll, HeadHasSkinWithDecalFirstAndEyesFifthAndTheBodySharesOneMaterial) {
    const Model& model = doll();
    const ModelNode& head = model.nodes[std::size_t(model.findNode("Glava"))];
    ASSERT_EQ(head.submeshes.size(), 5u);
    EXPECT_TRUE(model.materials[std::size_t(head.submeshes[0].material)].name.ends_with("_Decal"));
    EXPECT_FALSE(model.materials[std::size_t(head.submeshes[4].material)].texturePng.empty());
    const int body = model.nodes[std::size_t(model.findNode("Grudi_Gore"))].submeshes[0].material;
    for (const auto& name : {"Saka_Levo", "Noga_Stopalo_Desno", "Kukovi_Guza", "Grudi_Ledja_Vrat"})
        EXPECT_EQ(model.nodes[std::size_t(model.findNode(name))].submeshes[0].material, body) << name;
    EXPECT_NE(head.submeshes[0].material, body);
}

TEST(Doll, StandsOnTheFloorAboutOneSeventyFiveTallFacingPlusZ) {
    vec3 lo(1e9f), hi(-1e9f);
    for (const auto& node : doll().nodes)
        for (const auto& sub : node.submeshes)
            for (const auto& p : sub.mesh.positions) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
    EXPECT_NEAR(lo.y, 0.0f, 0.005f);
    EXPECT_NEAR(hi.y, 1.75f, 0.03f);
    // The toes and the nose point along +z; the heels and the back of the head do not reach as far.
    EXPECT_GT(hi.z, 0.12f);
    EXPECT_GT(hi.z, -lo.z);
}

TEST(Doll, FaceSitsInTheMiddleOfTheHeadTextureWithHerLeftEyeOnTheRight) {
    const FaceLayout face = faceLayout();
    EXPECT_GT(face.leftEye.x, 0.5f);
    EXPECT_LT(face.rightEye.x, 0.5f);
    EXPECT_NEAR(face.leftEye.x - 0.5f, 0.5f - face.rightEye.x, 0.01f);
    EXPECT_NEAR(face.mouth.x, 0.5f, 0.01f);
    EXPECT_GT(face.leftEye.y, face.mouth.y + 0.15f);
    EXPECT_GT(face.leftBrow.y, face.leftEye.y);
    EXPECT_GT(face.eyeWidth, 0.05f);  // wide enough for the make-up around the eyes to be painted
    EXPECT_LT(face.eyeWidth, face.leftEye.x - face.rightEye.x);
    for (vec2 p : {face.leftEye, face.rightEye, face.mouth, face.leftBrow, face.rightBrow}) {
        EXPECT_GT(p.x, 0.2f);
        EXPECT_LT(p.x, 0.8f);
        EXPECT_GT(p.y, 0.1f);
        EXPECT_LT(p.y, 0.9f);
    }
}

// Below the crown (where every angle meets), no triangle stretches across the whole texture.
TEST(Doll, HeadTextureCoordinatesDoNotRunAcrossTheSeamAtTheBack) {
    const ModelNode& head = doll().nodes[std::size_t(doll().findNode("Glava"))];
    const TriMesh& skin = head.submeshes[0].mesh;
    for (std::size_t t = 0; t < skin.indices.size(); t += 3) {
        float lo = 10, hi = -10, top = 0;
        for (int k = 0; k < 3; ++k) {
            lo = std::min(lo, skin.uvs[skin.indices[t + k]].x);
            hi = std::max(hi, skin.uvs[skin.indices[t + k]].x);
            top = std::max(top, skin.uvs[skin.indices[t + k]].y);
        }
        if (top > 0.9f) continue;
        ASSERT_LT(hi - lo, 0.25f) << "triangle " << t / 3;
    }
}

TEST(Doll, SameBytesEveryRun) {
    EXPECT_EQ(writeGlb(buildDoll()), writeGlb(doll()));
}

}  // namespace
}  // namespace atelier::modelgen
