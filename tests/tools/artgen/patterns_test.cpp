#include "tools/artgen/patterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/image/image.h"

namespace atelier::artgen {
namespace {

// A tile that starts half a tile further on is the same picture moved by half its size only when
// the pattern runs on across the edges: a seam would show up in the middle of the moved picture.
TEST(Patterns, EveryPatternTilesAcrossBothEdges) {
    const int n = 128;
    for (const std::string& name : patternNames()) {
        SCOPED_TRACE(name);
        const Image tile = makePattern(name, n);
        const Image moved = makePattern(name, n, 0.5f);
        ASSERT_EQ(tile.width, n);
        ASSERT_EQ(tile.channels, 3);
        double sum = 0;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                sum += std::abs(int(moved.at(x, y)[0]) - int(tile.at((x + n / 2) % n, (y + n / 2) % n)[0]));
            }
        }
        EXPECT_LT(sum / (n * n), 1.0);
    }
}

// The garment texture's alpha is the fabric's roughness: satin and the faces of sequins shine,
// denim and knit stay matte; the picture itself is the pattern unchanged.
TEST(Patterns, GarmentTexturesCarryTheFabricsRoughnessInTheirAlpha) {
    auto meanAlpha = [](const Image& image) {
        double sum = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                sum += image.at(x, y)[3];
        return sum / (image.width * image.height) / 255;
    };
    auto lowestAlpha = [](const Image& image) {
        int low = 255;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                low = std::min(low, int(image.at(x, y)[3]));
        return low / 255.0;
    };
    const Image satin = withGloss(makePattern("Satin", 64), "Satin");
    const Image denim = withGloss(makePattern("Denim", 64), "Denim");
    const Image sequins = withGloss(makePattern("Sequins", 64), "Sequins");
    ASSERT_EQ(satin.channels, 4);
    EXPECT_LT(meanAlpha(satin), 0.35);
    EXPECT_GT(meanAlpha(denim), 0.9);
    EXPECT_LT(lowestAlpha(sequins), 0.2);
    const Image pattern = makePattern("Denim", 64);
    EXPECT_EQ(denim.at(10, 20)[0], pattern.at(10, 20)[0]);
    EXPECT_EQ(denim.at(10, 20)[2], pattern.at(10, 20)[2]);
}

// Normal maps for the fabrics whose threads stand out: unit normals that lean away from where the
// picture brightens (a knit stitch is raised, so its left edge leans left), and the other way on
// leather, whose bright lines are creases; prints have none.
TEST(Patterns, ThreadedFabricsGetANormalMapThatLeansWithTheirRelief) {
    const auto decoded = [](const std::uint8_t* p, int c) { return float(p[c]) / 255.0f * 2 - 1; };
    struct Case {
        const char* name;
        bool relief;
        float raisedWhereBright;  // +1 bright is raised, -1 bright is a groove
    };
    for (const Case& c : {Case{"Knit", true, 1}, Case{"Denim", true, 1}, Case{"Leather", true, -1},
                          Case{"Dots", false, 0}, Case{"Floral", false, 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hasRelief(c.name), c.relief);
        if (!c.relief) continue;
        const Image pattern = makePattern(c.name, 64);
        const Image normals = makeRelief(pattern, c.name);
        ASSERT_EQ(normals.channels, 3);
        ASSERT_EQ(normals.width, 64);
        double agreement = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const std::uint8_t* n = normals.at(x, y);
                const float nx = decoded(n, 0), ny = decoded(n, 1), nz = decoded(n, 2);
                EXPECT_NEAR(nx * nx + ny * ny + nz * nz, 1.0f, 0.03f);
                EXPECT_GT(nz, 0);
                const float rise =
                    float(pattern.at((x + 1) % 64, y)[0]) - float(pattern.at((x + 63) % 64, y)[0]);
                agreement += -nx * rise * c.raisedWhereBright;
            }
        }
        EXPECT_GT(agreement, 0);
    }
}

TEST(Patterns, TextureNamesChooseTheirPatternByTheirWords) {
    struct Case {
        const char* texture;
        const char* pattern;
    };
    for (Case c : {Case{"Stripes", "Stripes"}, Case{"PolkaDots", "PolkaDots"}, Case{"TinyDots", "Dots"},
                   Case{"DenimDark", "Denim"}, Case{"floral_big", "Floral"}, Case{"Plaid", "Tartan"},
                   Case{"Silk", "Satin"}}) {
        SCOPED_TRACE(c.texture);
        EXPECT_EQ(patternFor(c.texture), c.pattern);
    }
}

TEST(Patterns, AnUnknownNameStillGetsAPatternAndAlwaysTheSameOne) {
    const std::string first = patternFor("Moonbeam");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(patternFor("Moonbeam"), first);
}

TEST(Patterns, PaintingIsDeterministic) {
    for (const char* name : {"Floral", "Leopard", "Denim", "Moonbeam"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(encodePng(makePattern(name, 128)), encodePng(makePattern(name, 128)));
    }
}

// Patterns are multiplied by the item colour, so white must dominate: a pattern that is dark all
// over would make every item look dirty.
TEST(Patterns, PatternsKeepTheItemColourReadable) {
    for (const std::string& name : patternNames()) {
        SCOPED_TRACE(name);
        const Image image = makePattern(name, 64);
        double sum = 0;
        for (size_t i = 0; i < image.pixels.size(); i += 3)
            sum += image.pixels[i];
        EXPECT_GT(sum / double(image.pixels.size() / 3), 110.0);
    }
}

}  // namespace
}  // namespace atelier::artgen
