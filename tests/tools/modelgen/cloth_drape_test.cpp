// The cloth solver on its own: a square of cloth dropped onto a ball, and one hung by two
// corners. It comes to rest outside the solid, its weave within the stretch limit, and it settles
// to the same positions every run.
#include <gtest/gtest.h>

#include <cstring>

#include "tools/modelgen/cloth_drape.h"

namespace atelier::modelgen {
namespace {

constexpr int kSide = 17;
constexpr float kBall = 0.2f;

ClothSheet square(float width, float height, vec2 centre) {
    std::vector<vec3> positions;
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            positions.emplace_back(centre.x + width * (float(c) / float(kSide - 1) - 0.5f), height,
                                   centre.y + width * (float(r) / float(kSide - 1) - 0.5f));
    return gridCloth(positions, kSide, kSide, false);
}

float ballDistance(vec3 p) {
    return sphereDistance(p, vec3(0), kBall);
}

struct Case {
    const char* name;
    vec2 centre;         // of the square over the ball, x and z
    bool pinnedCorners;  // two corners held where they start
    float clearance;
};

class ClothOnABall : public ::testing::TestWithParam<Case> {};

ClothSheet settled(const Case& c, const ClothSettings& settings) {
    ClothSheet sheet = square(0.6f, kBall + 0.15f, c.centre);
    if (c.pinnedCorners) {
        sheet.inverseMass[0] = 0;
        sheet.inverseMass[kSide - 1] = 0;
    }
    settleCloth(sheet, ballDistance, settings);
    return sheet;
}

TEST_P(ClothOnABall, RestsOutsideTheBallWithinTheStretchLimitAndTheSameEveryRun) {
    const Case& c = GetParam();
    ClothSettings settings;
    settings.clearance = c.clearance;
    const ClothSheet sheet = settled(c, settings);
    const ClothSheet start = square(0.6f, kBall + 0.15f, c.centre);

    for (const vec3& p : sheet.positions)
        EXPECT_GE(ballDistance(p), c.clearance - 1e-4f) << p.x << " " << p.y << " " << p.z;
    for (const auto& link : sheet.links) {
        if (!link.structural) continue;
        EXPECT_LE(glm::distance(sheet.positions[link.a], sheet.positions[link.b]),
                  link.rest * (1.0f + settings.maxStretch) * 1.002f);
    }
    // It fell: what no pin holds came down, the middle of a square over the ball onto its top.
    const vec3 middle = sheet.positions[std::size_t(kSide * kSide / 2)];
    EXPECT_LT(middle.y, start.positions[std::size_t(kSide * kSide / 2)].y - 0.01f);
    if (glm::length(c.centre) < 1e-6f && !c.pinnedCorners) {
        EXPECT_NEAR(middle.y, kBall + c.clearance, 0.01f);
        // Its free corners hang down the ball's sides.
        EXPECT_LT(sheet.positions.back().y, kBall * 0.5f);
    }
    if (c.pinnedCorners) {
        EXPECT_EQ(sheet.positions[0], start.positions[0]);
        EXPECT_EQ(sheet.positions[kSide - 1], start.positions[kSide - 1]);
    }

    const ClothSheet again = settled(c, settings);
    ASSERT_EQ(again.positions.size(), sheet.positions.size());
    EXPECT_EQ(
        std::memcmp(again.positions.data(), sheet.positions.data(), sheet.positions.size() * sizeof(vec3)),
        0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClothOnABall,
                         ::testing::Values(Case{"centred", {0, 0}, false, 0.0f},
                                           Case{"centred_with_clearance", {0, 0}, false, 0.01f},
                                           Case{"off_centre", {0.18f, 0.05f}, false, 0.005f},
                                           Case{"hung_by_two_corners_beside_it", {0.6f, 0}, true, 0.005f}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace atelier::modelgen
