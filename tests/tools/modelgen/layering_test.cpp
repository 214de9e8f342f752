// What the player sees of layers, drawn on the CPU from the front, the back and both sides with
// a depth buffer as the renderer does (back faces culled): no skin the garment leaves on shows
// through a garment, and no garment through one worn over it, in every pairing that the
// catalogue lets her wear together (a top over trousers or a skirt, a belt over either or over a
// dress, a necklace over a top or a dress, trousers over shoes, hair over a top or a dress).
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <sstream>

#include "depth_picture.h"
#include "tools/modelgen/body.h"
#include "tools/modelgen/doll.h"
#include "tools/modelgen/garments.h"

namespace atelier::modelgen {
namespace {

constexpr float kPixel = 0.004f;  // metres
// Something this little in front of what should cover it pokes through it; further in front it
// is a limb or a fold legitimately before it.
constexpr float kPoke = 0.012f;
// A few pixels along outlines, where triangles of both meet edge-on, are not a fault.
constexpr int kTolerated = 8;
// Toes in front of a hem that falls onto the foot are not a fault: shoes are checked above it.
constexpr float kAnkle = 0.10f;

const View kViews[] = {{"front", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                       {"back", {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
                       {"left", {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
                       {"right", {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}};

constexpr int kWidth = int(0.8f / kPixel), kHeight = int(1.85f / kPixel);

// The whole figure, from the floor up, whichever way it is seen.
DepthPicture figurePicture() {
    return DepthPicture(kWidth, kHeight, kPixel, vec3(0, float(kHeight) * kPixel * 0.5f, 0));
}

struct Drawn {
    std::string name;
    std::vector<std::string> hides;
    std::vector<DepthPicture> views;  // as kViews
};

const GarmentContext& context() {
    static const GarmentContext shared(0.016f);
    return shared;
}

const Model& doll() {
    static const Model shared = buildDoll();
    return shared;
}

// `bothSides` for hair, whose strand cards show from either side.
std::vector<DepthPicture> drawModel(const Model& model, const std::vector<std::string>& leaveOut = {},
                                    bool bothSides = false) {
    std::vector<DepthPicture> views(std::size(kViews), figurePicture());
    for (const auto& node : model.nodes) {
        if (std::find(leaveOut.begin(), leaveOut.end(), node.name) != leaveOut.end()) continue;
        for (const auto& sub : node.submeshes)
            for (std::size_t v = 0; v < views.size(); ++v)
                views[v].draw(sub.mesh, kViews[v], bothSides);
    }
    return views;
}

// Each garment of the slots drawn once, kept for all its pairings.
const std::map<std::string, Drawn>& drawnGarments() {
    static const std::map<std::string, Drawn> shared = [] {
        std::map<std::string, Drawn> out;
        for (const auto& def : garmentDefinitions()) {
            if (def.slot < 1 || def.slot > 7 || def.slot == 4) continue;
            out[def.name] = {def.name, def.hides, drawModel(buildGarment(def, context()))};
        }
        return out;
    }();
    return shared;
}

std::vector<const Drawn*> ofSlot(int slot) {
    std::vector<const Drawn*> out;
    for (const auto& def : garmentDefinitions())
        if (def.slot == slot) out.push_back(&drawnGarments().at(def.name));
    return out;
}

// Pixels, per view, where `inner` lies just in front of `outer`; the first few named. Without
// `fromTheFront` only the back and the sides count.
void expectCovered(const std::vector<DepthPicture>& inner, const std::vector<DepthPicture>& outer,
                   const std::string& what, float above = 0.0f, bool fromTheFront = true) {
    for (std::size_t v = 0; v < std::size(kViews); ++v) {
        if (!fromTheFront && v == 0) continue;
        int poking = 0;
        std::ostringstream where;
        for (int y = int(above / kPixel); y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const float over = inner[v].at(x, y) - outer[v].at(x, y);
                if (!(over > 0 && over < kPoke)) continue;
                if (poking++ < 3)
                    where << " (" << (float(x) + 0.5f - float(kWidth) * 0.5f) * kPixel << ", "
                          << (float(y) + 0.5f) * kPixel << ")";
            }
        }
        EXPECT_LE(poking, kTolerated) << what << " from the " << kViews[v].name << ": " << poking
                                      << " pixels, at (across, up)" << where.str();
    }
}

TEST(Layers, NoSkinShowsThroughAGarment) {
    for (int slot : {1, 2, 3}) {
        for (const Drawn* garment : ofSlot(slot)) {
            // The parts the game hides under it are not drawn; nor the arms and hands, which hang
            // in front of the body and touch it.
            std::vector<std::string> leaveOut = garment->hides;
            for (const auto& part : kBodyParts) {
                const std::string_view name = part;
                if (name.starts_with("Nadlaktica") || name.starts_with("Lakat") ||
                    name.starts_with("Podlaktica") || name.starts_with("Saka"))
                    leaveOut.emplace_back(part);
            }
            expectCovered(drawModel(doll(), leaveOut), garment->views, "the skin under " + garment->name);
        }
    }
}

TEST(Layers, ATopCoversTheBottomUnderIt) {
    for (const Drawn* top : ofSlot(1))
        for (const Drawn* bottom : ofSlot(2))
            expectCovered(bottom->views, top->views, bottom->name + " under " + top->name);
}

TEST(Layers, ABeltLiesOverWhatItBelts) {
    for (const Drawn* belt : ofSlot(6))
        for (int slot : {1, 2, 3})
            for (const Drawn* garment : ofSlot(slot))
                expectCovered(garment->views, belt->views, garment->name + " under " + belt->name);
}

// The choker lies on the bare neck; a collar that covers the neck (the turtleneck's, the halter's,
// the sweater's) closes over it. One choker model cannot lie both on the skin and over a collar.
bool chokerUnderCollar(const std::string& necklace, const std::string& garment) {
    return necklace == "1_GEO_Odeca_Ogrlica03" &&
           (garment == "1_GEO_Odeca_Majica05" || garment == "1_GEO_Odeca_Majica08" ||
            garment == "1_GEO_Odeca_Haljina07");
}

TEST(Layers, ANecklaceLiesOverTheTopOrDressWorn) {
    for (const Drawn* necklace : ofSlot(7))
        for (int slot : {1, 3})
            for (const Drawn* garment : ofSlot(slot))
                if (!chokerUnderCollar(necklace->name, garment->name))
                    expectCovered(garment->views, necklace->views,
                                  garment->name + " under " + necklace->name);
}

TEST(Layers, TrousersFallOverShoesAndLeggingsGoIntoThem) {
    const Drawn& leggings = drawnGarments().at("1_GEO_Odeca_Pantalone05");
    for (const Drawn* shoe : ofSlot(5)) {
        for (const Drawn* bottom : ofSlot(2)) {
            if (bottom == &leggings)
                expectCovered(leggings.views, shoe->views, leggings.name + " in " + shoe->name, kAnkle);
            else
                expectCovered(shoe->views, bottom->views, shoe->name + " under " + bottom->name, kAnkle);
        }
    }
}

// Hair that falls onto her shoulders and back lies over the top or dress, never inside it: there
// the cloth would cut its lengths off, and specks of it would show through where the cloth dips
// and by the armpits. From the front the hair on her back is rightly behind what she wears (the
// inside of a tank top's back shows through its armhole just before it).
TEST(Layers, HairFallsOverTheTopOrDressWorn) {
    for (const auto& def : garmentDefinitions()) {
        if (def.slot != 0) continue;
        const std::vector<DepthPicture> hair = drawModel(buildGarment(def, context()), {}, true);
        for (int slot : {1, 3})
            for (const Drawn* garment : ofSlot(slot))
                expectCovered(garment->views, hair, garment->name + " over " + def.name, 0.0f, false);
    }
}

// From the front, hair that falls behind her stays hidden behind her trunk below her shoulders:
// none shows in the gaps between her arms and her sides, where only the thin ends of its strands
// would show, broken up into dark specks.
TEST(Layers, HairBehindHerDoesNotShowBesideHerTrunkFromTheFront) {
    const DepthPicture figure = drawModel(doll())[0];
    const int below = int((skeleton().shoulder.y - 0.05f) / kPixel);
    for (const auto& def : garmentDefinitions()) {
        if (def.slot != 0) continue;
        const DepthPicture hair = drawModel(buildGarment(def, context()), {}, true)[0];
        int showing = 0;
        std::ostringstream where;
        for (int y = 0; y < below; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool bare = figure.at(x, y) == -std::numeric_limits<float>::infinity();
                if (!bare || hair.at(x, y) == -std::numeric_limits<float>::infinity()) continue;
                if (showing++ < 3)
                    where << " (" << (float(x) + 0.5f - float(kWidth) * 0.5f) * kPixel << ", "
                          << (float(y) + 0.5f) * kPixel << ")";
            }
        }
        EXPECT_LE(showing, kTolerated)
            << def.name << ": " << showing << " pixels, at (across, up)" << where.str();
    }
}

}  // namespace
}  // namespace atelier::modelgen
