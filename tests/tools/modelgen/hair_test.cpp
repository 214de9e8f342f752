// The hair styles as strand cards: they lie outside the skin, cover the back of the head, leave
// the face and the earlobes free, and come out the same on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/image/image.h"
#include "tools/modelgen/body.h"
#include "tools/modelgen/hair.h"
#include "tools/modelgen/mesh_ops.h"
#include "tools/modelgen/raster.h"
#include "tools/modelgen/surface_nets.h"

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

// The strand picture as a face close-up samples it: a card there is some 30 pixels wide, so the
// picture's mipmap level that is four times smaller (each texel the mean of 4 x 4).
struct SeenStrands {
    static constexpr int kBlock = 4;
    Image picture = *decodeImage(strandPng());
    std::vector<float> alpha;
    int wide = picture.width / kBlock, high = picture.height / kBlock;

    SeenStrands() {
        for (int y = 0; y < high; ++y)
            for (int x = 0; x < wide; ++x) {
                float sum = 0;
                for (int dy = 0; dy < kBlock; ++dy)
                    for (int dx = 0; dx < kBlock; ++dx)
                        sum += float(picture.at(x * kBlock + dx, y * kBlock + dy)[3]) / 255.0f;
                alpha.push_back(sum / float(kBlock * kBlock));
            }
    }

    // How much of a pixel a card covers at `uv`: the hair shader discards below half the picture's
    // alpha and turns the rest, sharpened, into the share of the pixel's samples it covers.
    float coverage(vec2 uv) const {
        const int x = std::min(wide - 1, int(std::floor((uv.x - std::floor(uv.x)) * float(wide))));
        const int y = std::min(high - 1, int(std::floor((uv.y - std::floor(uv.y)) * float(high))));
        const float a = alpha[std::size_t(y * wide + x)];
        return a < 0.5f ? 0.0f : std::clamp((a - 0.5f) * 4.0f + 0.5f, 0.0f, 1.0f);
    }
};

// How much hair covers the skin at `skin` seen straight from outside: the cards (not the cap on
// the scalp) that the line out from the skin passes through within 3 cm, each as much as its
// strands cover there.
float hairOver(const TriMesh& mesh, vec3 skin) {
    static const SeenStrands strands;
    const vec3 out = fieldNormal([](vec3 p) { return bodySolid().distance(p); }, skin, 0.002f);
    float bare = 1;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
        const vec3 a = mesh.positions[i0], e1 = mesh.positions[i1] - a, e2 = mesh.positions[i2] - a;
        const vec3 h = glm::cross(out, e2);
        const float det = glm::dot(e1, h);
        if (std::abs(det) < 1e-12f) continue;
        const vec3 s = skin - a;
        const float u = glm::dot(s, h) / det;
        const vec3 q = glm::cross(s, e1);
        const float v = glm::dot(out, q) / det;
        const float along = glm::dot(e2, q) / det;
        if (u < 0 || v < 0 || u + v > 1 || along < 0 || along > 0.03f) continue;
        if (bodySolid().distance(skin + out * along) < 0.0042f) continue;  // the cap
        bare *= 1 - strands.coverage((1 - u - v) * mesh.uvs[i0] + u * mesh.uvs[i1] + v * mesh.uvs[i2]);
    }
    return 1 - bare;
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

// Behind the ears, up to just behind the top of the ear itself: seen from outside, the skin there
// is under hair. The pixie left a spot bare there on both sides (z -2.5 to -3.5 cm, behind the
// upper half of the ear), which the vertices of cards passing near hid from a test of nearness
// alone.
TEST(Hair, NoScalpShowsBehindTheEarsSeenFromOutside) {
    for (HairStyle style : {HairStyle::Pixie, HairStyle::LongStraight, HairStyle::Bob, HairStyle::LongWavy}) {
        SCOPED_TRACE(int(style));
        const TriMesh& mesh = hair(style);
        int open = 0;
        std::string where;
        for (float side : {1.0f, -1.0f}) {
            for (int row = 0; row < 9; ++row) {
                const float y = 1.625f + 0.005f * float(row);
                for (int column = 0; column < 12; ++column) {
                    const float z = -0.080f + 0.005f * float(column);
                    const vec3 skin =
                        castOnto(bodySolid(), vec3(0.25f * side, y, z), vec3(-side, 0, 0), 0.3f);
                    if (hairOver(mesh, skin) >= 0.9f) continue;
                    ++open;
                    where += " (" + std::to_string(skin.x) + ", " + std::to_string(y) + ", " +
                             std::to_string(z) + ")";
                }
            }
        }
        EXPECT_EQ(open, 0) << "bare at" << where;
    }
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

// The hair seen straight from the front over the forehead, as the game draws it: how much of each
// pixel is hair, the rest being the face behind it. Pixels of a quarter millimetre, rows from the
// bottom.
struct FrontPicture {
    static constexpr float kPixel = 0.00025f;
    static constexpr int kWide = 400, kHigh = 640;  // 10 cm across, 16 cm up from y 1.62
    std::vector<float> hair = std::vector<float>(std::size_t(kWide * kHigh), 0.0f);

    float at(int x, int y) const { return hair[std::size_t(y * kWide + x)]; }
};

FrontPicture frontOfTheHead(const TriMesh& mesh) {
    static const SeenStrands strands;
    FrontPicture picture;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        vec3 s[3];
        vec2 uv[3];
        bool inFront = true;
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t v = mesh.indices[t + std::size_t(k)];
            const vec3 p = mesh.positions[v];
            inFront = inFront && p.z > 0.02f;  // in front of the face, not the hair behind the head
            s[k] = vec3(p.x / FrontPicture::kPixel + FrontPicture::kWide * 0.5f,
                        (p.y - 1.62f) / FrontPicture::kPixel, p.z);
            uv[k] = mesh.uvs[v];
        }
        const float area = doubledArea(s);
        if (!inFront || area == 0) continue;
        rasterize(s, area, FrontPicture::kWide, FrontPicture::kHigh,
                  [&](int x, int y, float w0, float w1, float w2) {
                      float& hair = picture.hair[std::size_t(y * FrontPicture::kWide + x)];
                      hair = 1 - (1 - hair) * (1 - strands.coverage(w0 * uv[0] + w1 * uv[1] + w2 * uv[2]));
                  });
    }
    return picture;
}

// The longest straight, hard stretch of the hair's edge, in millimetres: neighbouring columns
// where, in the same row, full hair stops above a bare pixel (a card's square end, a cut edge).
float longestHardEdge(const FrontPicture& picture) {
    int longest = 0;
    for (int y = 1; y < FrontPicture::kHigh; ++y) {
        int run = 0;
        for (int x = 0; x < FrontPicture::kWide; ++x) {
            const bool hard = picture.at(x, y) >= 0.9f && picture.at(x, y - 1) <= 0.1f;
            run = hard ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return float(longest) * FrontPicture::kPixel * 1000.0f;
}

// Up each column over the forehead, where the hair begins: how many millimetres it takes for the
// hair around the column (a millimetre either side) to go from a tenth to nine tenths of it.
std::vector<float> hairlineBands(const FrontPicture& picture) {
    std::vector<float> bands;
    constexpr int kSide = 4;  // a millimetre
    for (int x = 40 + kSide; x < FrontPicture::kWide - 40 - kSide; ++x) {
        int low = -1, full = -1;
        for (int y = 0; y < FrontPicture::kHigh && full < 0; ++y) {
            float covered = 0;
            for (int dx = -kSide; dx <= kSide; ++dx)
                covered += picture.at(x + dx, y);
            const float share = covered / float(2 * kSide + 1);
            if (low < 0 && share >= 0.1f) low = y;
            if (share >= 0.9f) full = y;
        }
        if (low >= 0 && full >= 0) bands.push_back(float(full - low) * FrontPicture::kPixel * 1000.0f);
    }
    return bands;
}

float median(std::vector<float> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// A natural hairline: over the forehead the hair begins strand by strand over a few millimetres;
// a hard edge goes from bare to full within a millimetre, and the square ends of cards or a cut
// edge run straight along a row. Both failed on the fringe and the pulled-back hair (the fringe's
// cards ended square, 3.5 mm straight; the ponytail's hairline went from bare to full in half a
// millimetre along a 12 mm cut).
TEST(Hair, TheHairlineOverTheForeheadThinsOutStrandByStrand) {
    for (HairStyle style : {HairStyle::LongStraight, HairStyle::Pixie, HairStyle::Ponytail}) {
        SCOPED_TRACE(int(style));
        const FrontPicture picture = frontOfTheHead(hair(style));
        const std::vector<float> bands = hairlineBands(picture);
        ASSERT_GT(bands.size(), 200u) << "the hair begins above most of the forehead";
        EXPECT_GE(median(bands), 1.5f) << "millimetres from a tenth to nine tenths hair";
        EXPECT_LT(longestHardEdge(picture), 2.5f) << "millimetres of straight hard edge";
    }
}

TEST(Hair, SameMeshEveryRun) {
    const TriMesh again = buildHair(HairStyle::Braid);
    EXPECT_EQ(again.positions, hair(HairStyle::Braid).positions);
    EXPECT_EQ(again.indices, hair(HairStyle::Braid).indices);
}

}  // namespace
}  // namespace atelier::modelgen
