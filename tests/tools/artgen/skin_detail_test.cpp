#include "tools/artgen/skin_detail.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/image/image.h"

namespace atelier::artgen {
namespace {

struct Normal {
    float x, y, z;
};

Normal normalAt(const Image& map, int x, int y) {
    const std::uint8_t* p = map.at(x, y);
    return {float(p[0]) / 255 * 2 - 1, float(p[1]) / 255 * 2 - 1, float(p[2]) / 255 * 2 - 1};
}

float difference(Normal a, Normal b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

class SkinDetailMap : public ::testing::Test {
protected:
    static void SetUpTestSuite() { map_ = new Image(makeSkinDetail(256)); }
    static void TearDownTestSuite() { delete map_; }
    static const Image& map() { return *map_; }
    static inline Image* map_ = nullptr;
};

// The tile repeats over her skin: across its edges the normals change no more than between any
// two neighbours inside it.
TEST_F(SkinDetailMap, RunsOnAcrossBothEdges) {
    const int n = map().width;
    ASSERT_EQ(map().height, n);
    ASSERT_EQ(map().channels, 3);
    double inside = 0, acrossU = 0, acrossV = 0;
    for (int i = 0; i < n; ++i) {
        inside += difference(normalAt(map(), n / 2, i), normalAt(map(), n / 2 - 1, i));
        acrossU += difference(normalAt(map(), 0, i), normalAt(map(), n - 1, i));
        acrossV += difference(normalAt(map(), i, 0), normalAt(map(), i, n - 1));
    }
    EXPECT_LT(acrossU, inside * 1.5);
    EXPECT_LT(acrossV, inside * 1.5);
}

// Pores and wrinkles lean the normal here and there, while the tile on the whole lies flat: seen
// from afar (its smallest mipmaps) the skin shades as it did without it, so her skin tone stays.
TEST_F(SkinDetailMap, LeansInPoresAndLiesFlatOnTheWhole) {
    const int n = map().width;
    double sumX = 0, sumY = 0;
    int leaning = 0;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const Normal m = normalAt(map(), x, y);
            EXPECT_NEAR(m.x * m.x + m.y * m.y + m.z * m.z, 1.0f, 0.03f);
            sumX += m.x;
            sumY += m.y;
            if (m.z < std::cos(0.26f)) ++leaning;  // past 15 degrees
        }
    }
    EXPECT_NEAR(sumX / (n * n), 0.0, 0.01);
    EXPECT_NEAR(sumY / (n * n), 0.0, 0.01);
    EXPECT_GT(leaning, n * n / 20) << "pores lean the normal";
    EXPECT_LT(leaning, n * n / 2) << "most of the skin is smooth";
}

}  // namespace
}  // namespace atelier::artgen
