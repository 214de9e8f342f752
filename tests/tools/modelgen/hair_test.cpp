// The hair styles as strand cards: they lie outside the skin, cover the back of the head, leave
// the face and the earlobes free, and come out the same on every run.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tools/modelgen/body.h"
#include "tools/modelgen/hair.h"
#include "tools/modelgen/mesh_ops.h"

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

// Whether a card (not the cap on the scalp) of the hair passes within `reach` of the point, on the
// outside of the skin.
bool cardNear(const TriMesh& mesh, vec3 at, float reach) {
    for (const vec3& p : mesh.positions)
        if (glm::distance(p, at) < reach && bodySolid().distance(p) > 0.0042f) return true;
    return false;
}

// Close-ups: the places that showed skin or a flat patch are hair, and nothing flies out.
TEST(Hair, ThePixieCoversTheHeadBehindTheEars) {
    const TriMesh& mesh = hair(HairStyle::Pixie);
    int open = 0;
    std::string where;
    for (float side : {1.0f, -1.0f}) {
        for (float y = 1.625f; y <= 1.665f; y += 0.01f) {
            for (float z = -0.080f; z <= -0.040f; z += 0.01f) {
                const vec3 skin = castOnto(bodySolid(), vec3(0.25f * side, y, z), vec3(-side, 0, 0), 0.3f);
                if (cardNear(mesh, skin, 0.012f)) continue;
                ++open;
                where +=
                    " (" + std::to_string(skin.x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
            }
        }
    }
    EXPECT_EQ(open, 0) << "bare at" << where;
}

TEST(Hair, TheFringeCoversTheTopOfTheHeadInFrontOfTheParting) {
    const TriMesh& mesh = hair(HairStyle::LongStraight);
    int open = 0;
    std::string where;
    for (float x = -0.03f; x <= 0.031f; x += 0.01f) {
        for (float z = 0.015f; z <= 0.061f; z += 0.015f) {
            const vec3 skin = castOnto(bodySolid(), vec3(x, 1.9f, z), vec3(0, -1, 0), 0.4f);
            if (cardNear(mesh, skin, 0.012f)) continue;
            ++open;
            where +=
                " (" + std::to_string(x) + ", " + std::to_string(skin.y) + ", " + std::to_string(z) + ")";
        }
    }
    EXPECT_EQ(open, 0) << "bare at" << where;
}

TEST(Hair, LooseLocksLieAgainstTheHairUnderThemPastTheEars) {
    for (HairStyle style : {HairStyle::LongStraight, HairStyle::Bob, HairStyle::LongWavy}) {
        SCOPED_TRACE(int(style));
        float furthest = 0;
        for (const vec3& p : hair(style).positions)
            if (std::abs(p.x) > 0.06f && p.y > 1.50f && p.y < 1.60f)
                furthest = std::max(furthest, bodySolid().distance(p));
        EXPECT_LT(furthest, 0.06f);
    }
}

// A tail is round: across it, it is about as deep as it is wide.
TEST(Hair, TheTailIsRoundInSection) {
    const TriMesh& mesh = hair(HairStyle::Ponytail);
    vec2 low(1e9f), high(-1e9f);
    for (const vec3& p : mesh.positions) {
        if (std::abs(p.y - 1.55f) > 0.004f || p.z > -0.10f) continue;
        low = glm::min(low, vec2(p.x, p.z));
        high = glm::max(high, vec2(p.x, p.z));
    }
    const vec2 size = high - low;
    ASSERT_GT(size.x, 0.0f);
    EXPECT_GT(size.y, 0.6f * size.x) << size.x << " wide, " << size.y << " deep";
    EXPECT_GT(size.x, 0.025f) << "full, not a string";
}

TEST(Hair, SameMeshEveryRun) {
    const TriMesh again = buildHair(HairStyle::Braid);
    EXPECT_EQ(again.positions, hair(HairStyle::Braid).positions);
    EXPECT_EQ(again.indices, hair(HairStyle::Braid).indices);
}

}  // namespace
}  // namespace atelier::modelgen
