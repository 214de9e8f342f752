// The head's accessories with every hair style, drawn on the CPU around the head with a depth buffer
// (the doll's back faces culled, the hair's strand cards drawn from both sides and as solid cards,
// which hides more than the strand picture does): earrings show from the front and from three
// quarters whatever hair she wears.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "depth_picture.h"
#include "tools/modelgen/body.h"
#include "tools/modelgen/doll.h"
#include "tools/modelgen/garments.h"

namespace atelier::modelgen {
namespace {

constexpr float kPixel = 0.001f;  // metres
constexpr int kSize = 300;
// Something this little in front of what should cover it pokes through it.
constexpr float kPoke = 0.012f;
// A few pixels along outlines, where the surfaces meet edge-on, are not a fault.
constexpr int kTolerated = 8;

const View kEarringViews[] = {turned("front", 0.0f), turned("three-quarter left", 0.6f),
                              turned("three-quarter right", -0.6f)};
const View kAroundTheHead[] = {turned("front", 0.0f),
                               turned("left", 1.5708f),
                               turned("back", 3.1416f),
                               turned("right", -1.5708f),
                               {"top", {1, 0, 0}, {0, 0, -1}, {0, 1, 0}}};

// The picture is kSize pixels square around the head, whichever way it is seen.
DepthPicture headPicture() {
    return DepthPicture(kSize, kSize, kPixel, vec3(0, 1.60f, 0));
}

void drawModel(const Model& model, const View& view, bool bothSides, DepthPicture& depth) {
    for (const auto& node : model.nodes)
        for (const auto& sub : node.submeshes)
            depth.draw(sub.mesh, view, bothSides);
}

const Model& doll() {
    static const Model shared = buildDoll();
    return shared;
}

const Model& built(const std::string& name) {
    static const GarmentContext context(0.016f);
    static std::map<std::string, Model> models;
    auto it = models.find(name);
    if (it != models.end()) return it->second;
    for (const auto& def : garmentDefinitions())
        if (def.name == name) return models.emplace(name, buildGarment(def, context)).first->second;
    ADD_FAILURE() << "no model " << name;
    return models[name];
}

std::vector<std::string> namesOf(const std::string& kind) {
    std::vector<std::string> out;
    for (const auto& def : garmentDefinitions())
        if (def.kind == kind) out.push_back(def.name);
    return out;
}

// Pixels where the accessory is the nearest surface, drawn over the doll and, if given, a hair style.
int visiblePixels(const std::string& accessory, const std::string& hair, const View& view) {
    DepthPicture scene = headPicture(), worn = headPicture();
    drawModel(doll(), view, false, scene);
    if (!hair.empty()) drawModel(built(hair), view, true, scene);
    drawModel(built(accessory), view, false, worn);
    int visible = 0;
    for (std::size_t i = 0; i < worn.z.size(); ++i)
        if (worn.z[i] > scene.z[i]) ++visible;
    return visible;
}

TEST(AccessoryFit, EarringsShowPastEveryHairStyle) {
    const std::vector<std::string> earrings = namesOf("earrings"), hairs = namesOf("hair");
    ASSERT_FALSE(earrings.empty());
    ASSERT_FALSE(hairs.empty());
    for (const View& view : kEarringViews) {
        for (const auto& earring : earrings) {
            const int bare = visiblePixels(earring, "", view);
            ASSERT_GT(bare, 20) << earring << " from the " << view.name;
            for (const auto& hair : hairs) {
                const int shown = visiblePixels(earring, hair, view);
                EXPECT_GE(shown, bare * 6 / 10) << earring << " with " << hair << " from the " << view.name
                                                << ": " << shown << " of " << bare << " pixels";
            }
        }
    }
}

// Pixels where `under` lies just in front of `over` (within `halfWidth` of the middle): it shows
// through it. The first few are named in `where` (across and up from the middle, in metres).
int pokingThrough(const DepthPicture& under, const DepthPicture& over, std::string& where,
                  float halfWidth = 1.0f) {
    int poking = 0;
    for (std::size_t i = 0; i < under.z.size(); ++i) {
        const float ahead = under.z[i] - over.z[i];
        if (!(ahead > 0 && ahead < kPoke)) continue;
        if (std::abs(float(int(i) % kSize) - kSize * 0.5f) * kPixel > halfWidth) continue;
        if (poking++ < 3) {
            const int x = int(i) % kSize, y = int(i) / kSize;
            where += " (" + std::to_string((float(x) - kSize * 0.5f) * kPixel) + ", " +
                     std::to_string((float(y) - kSize * 0.5f) * kPixel) + ")";
        }
    }
    return poking;
}

// The nearest of a model's vertices to the skin (below zero: inside her).
float nearestToSkin(const Model& model) {
    float nearest = 1e9f;
    for (const auto& node : model.nodes)
        for (const auto& sub : node.submeshes)
            for (const vec3& p : sub.mesh.positions)
                nearest = std::min(nearest, bodySolid().distance(p));
    return nearest;
}

// Pixels where the skin shows through a worn model seen in `view`, within `halfWidth` of the
// middle of the picture.
int skinThrough(const Model& worn, const View& view, std::string& where, float halfWidth = 1.0f) {
    DepthPicture skin = headPicture(), over = headPicture();
    drawModel(doll(), view, false, skin);
    drawModel(worn, view, false, over);
    return pokingThrough(skin, over, where, halfWidth);
}

// A hat rests on the hair (within 2 cm of the skin somewhere) and cuts into her nowhere.
TEST(AccessoryFit, HatsSitOnTheHairWithoutCuttingIntoHer) {
    ASSERT_FALSE(namesOf("hat").empty());
    for (const auto& name : namesOf("hat")) {
        EXPECT_LT(nearestToSkin(built(name)), 0.020f) << name << " floats";
        for (const View& view : kAroundTheHead) {
            std::string where;
            const int poking = skinThrough(built(name), view, where);
            EXPECT_LE(poking, kTolerated) << "skin through " << name << " from the " << view.name << ": "
                                          << poking << " pixels, at" << where;
        }
    }
}

// Glasses rest on her (within 4 mm of the skin) and neither the lenses, the bridge nor the arms cut
// into her. From the front only the middle counts: beside it the arms pass behind the ears, which
// hide them as they should; from the back the head hides them and from above the brows overhang
// the bridge resting on the nose.
TEST(AccessoryFit, GlassesRestOnTheNoseAndEarsWithoutCuttingIntoHer) {
    const std::pair<View, float> views[] = {
        {kAroundTheHead[0], 0.070f}, {kAroundTheHead[1], 1.0f}, {kAroundTheHead[3], 1.0f}};
    ASSERT_FALSE(namesOf("glasses").empty());
    for (const auto& name : namesOf("glasses")) {
        EXPECT_LT(nearestToSkin(built(name)), 0.004f) << name << " floats";
        for (const auto& [view, halfWidth] : views) {
            std::string where;
            const int poking = skinThrough(built(name), view, where, halfWidth);
            EXPECT_LE(poking, kTolerated) << "skin through " << name << " from the " << view.name << ": "
                                          << poking << " pixels, at" << where;
        }
    }
}

// What each hair style shows under a hat: the style itself where it lies on the head, its second
// model where it is tied (a ponytail, a bun, pigtails), whose tie sits low at the nape.
std::vector<std::string> hairUnderHats() {
    std::vector<std::string> out;
    for (const auto& hair : namesOf("hair")) {
        if (hair.ends_with(kUnderHatSuffix)) continue;
        const std::string low = hair + std::string(kUnderHatSuffix);
        const auto& all = garmentDefinitions();
        const bool hasLow =
            std::any_of(all.begin(), all.end(), [&](const GarmentDef& d) { return d.name == low; });
        out.push_back(hasLow ? low : hair);
    }
    return out;
}

TEST(AccessoryFit, NoHairPokesThroughAHat) {
    const std::vector<std::string> hairs = hairUnderHats();
    for (const char* tied : {"1_GEO_Odeca_Kosa03", "1_GEO_Odeca_Kosa04", "1_GEO_Odeca_Kosa07"})
        ASSERT_EQ(std::count(hairs.begin(), hairs.end(), tied + std::string(kUnderHatSuffix)), 1)
            << tied << " goes under a hat tied low";
    for (const auto& hat : namesOf("hat")) {
        for (const std::string& hair : hairs) {
            for (const View& view : kAroundTheHead) {
                DepthPicture strands = headPicture(), over = headPicture();
                drawModel(built(hair), view, true, strands);
                drawModel(built(hat), view, false, over);
                std::string where;
                const int poking = pokingThrough(strands, over, where);
                EXPECT_LE(poking, kTolerated) << hair << " through " << hat << " from the " << view.name
                                              << ": " << poking << " pixels, at" << where;
            }
        }
    }
}

}  // namespace
}  // namespace atelier::modelgen
