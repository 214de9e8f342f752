// The hair styles as strand cards: they lie outside the skin, cover the back of the head, leave
// the face and the earlobes free, and come out the same on every run.
#include <gtest/gtest.h>

#include <map>

#include "tools/modelgen/body.h"
#include "tools/modelgen/hair.h"

namespace atelier::modelgen {
namespace {

constexpr HairStyle kStyles[] = {HairStyle::LongStraight, HairStyle::Bob,   HairStyle::Ponytail,
                                 HairStyle::Bun,          HairStyle::Pixie, HairStyle::LongWavy,
                                 HairStyle::Pigtails,     HairStyle::Braid};

const TriMesh& hair(HairStyle style) {
    static std::map<HairStyle, TriMesh> built;
    auto it = built.find(style);
    if (it == built.end()) it = built.emplace(style, buildHair(style)).first;
    return it->second;
}

TEST(Hair, EveryStyleLiesOutsideTheSkinAndKeepsTheFaceAndEarlobesFree) {
    const Skeleton& k = skeleton();
    const vec3 lobe(0.086f, 1.604f, -0.006f);
    for (HairStyle style : kStyles) {
        SCOPED_TRACE(int(style));
        const TriMesh& mesh = hair(style);
        ASSERT_GT(mesh.triangleCount(), 500u);
        int inside = 0, onFace = 0, onLobe = 0;
        for (const vec3& p : mesh.positions) {
            if (bodySolid().distance(p) < 0.001f) ++inside;
            // In front of the eyes, the nose and the mouth, below the brows.
            if (p.z > 0.04f && std::abs(p.x) < 0.045f && p.y < k.eyeHeight + 0.012f && p.y > 1.53f) ++onFace;
            for (float side : {1.0f, -1.0f})
                if (glm::distance(p, mirrored(lobe, side) + vec3(0.006f * side, 0, 0.004f)) < 0.006f)
                    ++onLobe;
        }
        EXPECT_LT(inside, int(mesh.positions.size() / 200)) << inside << " of " << mesh.positions.size();
        EXPECT_EQ(onFace, 0);
        EXPECT_EQ(onLobe, 0);
    }
}

// Seen from behind, the back of the head is hair: no ray from the skin there escapes past it.
TEST(Hair, CoversTheBackOfTheHead) {
    for (HairStyle style : kStyles) {
        SCOPED_TRACE(int(style));
        const TriMesh& mesh = hair(style);
        int open = 0, sampled = 0;
        for (float x = -0.04f; x <= 0.04f; x += 0.01f) {
            for (float y = 1.66f; y <= 1.73f; y += 0.01f) {
                ++sampled;
                // The nearest hair vertex behind this point of the back of the head.
                bool covered = false;
                for (const vec3& p : mesh.positions)
                    if (p.z < -0.05f && std::abs(p.x - x) < 0.006f && std::abs(p.y - y) < 0.006f) {
                        covered = true;
                        break;
                    }
                if (!covered) ++open;
            }
        }
        EXPECT_EQ(open, 0) << open << " of " << sampled;
    }
}

TEST(Hair, SameMeshEveryRun) {
    const TriMesh again = buildHair(HairStyle::Braid);
    EXPECT_EQ(again.positions, hair(HairStyle::Braid).positions);
    EXPECT_EQ(again.indices, hair(HairStyle::Braid).indices);
}

}  // namespace
}  // namespace atelier::modelgen
