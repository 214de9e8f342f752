// The garment table and the hiding rules made from it: names the game can resolve, enough models
// per slot, a rule per model naming only real parts, and shells that cover what they hide.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "generated_assets.h"
#include "tools/modelgen/body.h"
#include "tools/modelgen/doll.h"
#include "tools/modelgen/garments.h"
#include "tools/modelgen/gltf_writer.h"
#include "tools/modelgen/mesh_ops.h"

namespace atelier::modelgen {
namespace {

const GarmentContext& context() {
    static const GarmentContext shared(0.016f);
    return shared;
}

const GarmentDef& definition(const std::string& name) {
    for (const auto& def : garmentDefinitions())
        if (def.name == name) return def;
    throw std::runtime_error("no garment " + name);
}

TEST(Garments, NamesAreUniqueAndKeepTheirPieceAfterTheFirstTwoCharacters) {
    std::set<std::string> names;
    for (const auto& def : garmentDefinitions()) {
        SCOPED_TRACE(def.name);
        EXPECT_TRUE(names.insert(def.name).second);
        EXPECT_EQ(def.name.substr(0, 2), "1_");
        EXPECT_GE(def.slot, 0);
        EXPECT_LE(def.slot, 8);
        const Model model = buildGarment(def, context());
        EXPECT_EQ(model.nodes[0].name, def.name);
        switch (def.form) {
            case GarmentDef::Form::Single:
                EXPECT_GE(model.findNode(def.pieceName()), 1);
                break;
            case GarmentDef::Form::Pair:
                EXPECT_GE(model.findNode(def.pieceName() + "_L"), 1);
                EXPECT_GE(model.findNode(def.pieceName() + "_R"), 1);
                break;
            case GarmentDef::Form::Bag:
                EXPECT_FALSE(model.nodes[0].submeshes.empty());
                break;
        }
    }
    EXPECT_TRUE(names.count("1_GEO_Odeca_Majica01"));
    EXPECT_TRUE(names.count("1_GEO_Odeca_Pantalone01"));
}

TEST(Garments, EachClothingSlotHasSixToTenModelsAndAccessoriesAreThere) {
    std::map<int, int> perSlot;
    for (const auto& def : garmentDefinitions())
        if (!def.name.ends_with(kUnderHatSuffix)) ++perSlot[def.slot];  // not an item of its own
    for (int slot : {0, 1, 2, 3, 5}) {
        EXPECT_GE(perSlot[slot], 6) << slot;
        EXPECT_LE(perSlot[slot], 10) << slot;
    }
    for (int slot : {4, 6, 7, 8})
        EXPECT_GE(perSlot[slot], 4) << slot;
}

TEST(Garments, BagsAreSlotFourAndTheirLastDigitsChooseTheShoulderForNineToEleven) {
    int bags = 0;
    for (const auto& def : garmentDefinitions()) {
        if (def.slot != 4) continue;
        ++bags;
        const std::string code = def.name.substr(def.name.size() - 2);
        const bool shoulder = code == "09" || code == "10" || code == "11";
        EXPECT_EQ(def.form, GarmentDef::Form::Bag) << def.name;
        EXPECT_EQ(def.kind, shoulder ? "shoulder bag" : "handbag") << def.name;
    }
    EXPECT_GE(bags, 11);  // codes 01 to 11 at least, so both holders are used
}

TEST(Garments, PairsPutTheLeftPieceOnTheDollsLeft) {
    for (const auto& def : garmentDefinitions()) {
        if (def.form != GarmentDef::Form::Pair) continue;
        SCOPED_TRACE(def.name);
        const Model model = buildGarment(def, context());
        for (const auto& [suffix, sign] : {std::pair{"_L", 1.0f}, std::pair{"_R", -1.0f}}) {
            const TriMesh& mesh =
                model.nodes[std::size_t(model.findNode(def.pieceName() + suffix))].submeshes[0].mesh;
            ASSERT_FALSE(mesh.empty());
            vec3 sum(0);
            for (const auto& p : mesh.positions)
                sum += p;
            EXPECT_GT(sum.x / float(mesh.positions.size()) * sign, 0.03f) << suffix;
        }
    }
}

TEST(ModelsXml, HasARuleForEveryGarmentNamingOnlyPartsOfTheDoll) {
    const auto file = testing::generatedAssets() / "StreamingAssets/XML/Models.xml";
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(file.c_str())) << file;
    std::map<std::string, std::vector<std::string>> rules;
    for (auto model : document.document_element().children("model")) {
        std::vector<std::string> parts;
        for (auto part : model.children("partToHide"))
            parts.emplace_back(part.attribute("name").value());
        EXPECT_TRUE(rules.emplace(model.attribute("name").value(), parts).second) << "repeated model";
    }
    EXPECT_EQ(rules.size(), garmentDefinitions().size());
    for (const auto& def : garmentDefinitions()) {
        ASSERT_TRUE(rules.count(def.name)) << def.name;
        EXPECT_EQ(rules[def.name], def.hides) << def.name;
        for (const auto& part : def.hides)
            EXPECT_GE(bodyPartIndex(part), 0) << def.name << ": " << part;
    }
    EXPECT_FALSE(rules["1_GEO_Odeca_Majica01"].empty());
    EXPECT_FALSE(rules["1_GEO_Odeca_Pantalone01"].empty());
}

// Triangles bucketed by space, for casting many short rays.
class TriangleGrid {
public:
    static constexpr float kCell = 0.04f;

    explicit TriangleGrid(const TriMesh& mesh) : mesh_(mesh) {
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            vec3 lo(1e9f), hi(-1e9f);
            for (int k = 0; k < 3; ++k) {
                lo = glm::min(lo, mesh.positions[mesh.indices[t + k]]);
                hi = glm::max(hi, mesh.positions[mesh.indices[t + k]]);
            }
            const glm::ivec3 a = cellOf(lo), b = cellOf(hi);
            for (int z = a.z; z <= b.z; ++z)
                for (int y = a.y; y <= b.y; ++y)
                    for (int x = a.x; x <= b.x; ++x)
                        cells_[{x, y, z}].push_back(t);
        }
    }

    // Whether the segment from `from` along `dir` for `length` crosses a triangle.
    bool hits(vec3 from, vec3 dir, float length) const {
        const glm::ivec3 a = cellOf(glm::min(from, from + dir * length)),
                         b = cellOf(glm::max(from, from + dir * length));
        for (int z = a.z; z <= b.z; ++z)
            for (int y = a.y; y <= b.y; ++y)
                for (int x = a.x; x <= b.x; ++x) {
                    const auto it = cells_.find({x, y, z});
                    if (it == cells_.end()) continue;
                    for (std::size_t t : it->second)
                        if (crosses(t, from, dir, length)) return true;
                }
        return false;
    }

private:
    static glm::ivec3 cellOf(vec3 p) { return glm::ivec3(glm::floor(p / kCell)); }

    bool crosses(std::size_t t, vec3 from, vec3 dir, float length) const {
        const vec3 a = mesh_.positions[mesh_.indices[t]], b = mesh_.positions[mesh_.indices[t + 1]],
                   c = mesh_.positions[mesh_.indices[t + 2]];
        const vec3 e1 = b - a, e2 = c - a, p = glm::cross(dir, e2);
        const float det = glm::dot(e1, p);
        if (std::abs(det) < 1e-12f) return false;
        const vec3 s = from - a;
        const float u = glm::dot(s, p) / det;
        const vec3 q = glm::cross(s, e1);
        const float v = glm::dot(dir, q) / det;
        const float d = glm::dot(e2, q) / det;
        return u >= 0 && v >= 0 && u + v <= 1 && d >= 0 && d <= length;
    }

    struct Less {
        bool operator()(const glm::ivec3& l, const glm::ivec3& r) const {
            return std::tie(l.x, l.y, l.z) < std::tie(r.x, r.y, r.z);
        }
    };
    const TriMesh& mesh_;
    std::map<glm::ivec3, std::vector<std::size_t>, Less> cells_;
};

// Looking out from the skin of every hidden part, the garment is always in the way: nothing that
// the rule switches off leaves a hole, and the garment lies outside the skin, not inside it.
TEST(GarmentShells, CoverEverySampledPointOfThePartsTheyHide) {
    const Model doll = buildDoll();
    for (const auto& def : garmentDefinitions()) {
        if (def.hides.empty()) continue;
        SCOPED_TRACE(def.name);
        const Model model = buildGarment(def, context());
        TriMesh garment;
        for (const auto& node : model.nodes)
            for (const auto& sub : node.submeshes)
                garment.append(sub.mesh);
        const TriangleGrid grid(garment);
        int sampled = 0, open = 0;
        std::ostringstream where;
        for (const auto& part : def.hides) {
            const TriMesh& skin = doll.nodes[std::size_t(doll.findNode(part))].submeshes[0].mesh;
            for (std::size_t i = 0; i < skin.positions.size(); i += 5) {
                ++sampled;
                if (grid.hits(skin.positions[i], skin.normals[i], 0.05f)) continue;
                if (open++ < 3) {
                    const vec3 p = skin.positions[i];
                    where << " " << part << " (" << p.x << ", " << p.y << ", " << p.z << ")";
                }
            }
        }
        EXPECT_GT(sampled, 20);
        EXPECT_EQ(open, 0) << open << " of " << sampled
                           << " sampled points of the hidden parts are uncovered, at" << where.str();
    }
}

// The open edges of a shell (armholes, necklines, a strapless top's upper edge) run smoothly: no
// staircase of the meshing's cells. Measured as the mean turn, in radians, between one short piece
// of an edge and the next.
TEST(GarmentShells, OpenEdgesRunSmoothly) {
    for (const char* name : {"1_GEO_Odeca_Majica06", "1_GEO_Odeca_Majica03", "1_GEO_Odeca_Haljina03"}) {
        SCOPED_TRACE(name);
        const TriMesh shell = context().shell(definition(name).hides, 0.0075f);
        float turning = 0;
        int corners = 0;
        for (const EdgeChain& chain : openEdges(shell)) {
            // The cloth's own edges, not the inner border of the back side laid behind them.
            if (bodySolid().distance(shell.positions[chain.vertices.front().front()]) < 0.0065f) continue;
            std::vector<vec3> points;
            for (const auto& place : chain.vertices)
                if (points.empty() || glm::distance(points.back(), shell.positions[place.front()]) > 0.006f)
                    points.push_back(shell.positions[place.front()]);
            for (std::size_t i = 1; i + 1 < points.size(); ++i) {
                const vec3 a = glm::normalize(points[i] - points[i - 1]),
                           b = glm::normalize(points[i + 1] - points[i]);
                turning += std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
                ++corners;
            }
        }
        ASSERT_GT(corners, 50);
        EXPECT_LT(turning / float(corners), 0.185f) << turning / float(corners);
    }
}

TEST(GarmentShells, SameBytesEveryRun) {
    const GarmentDef& def = definition("1_GEO_Odeca_Haljina01");
    EXPECT_EQ(writeGlb(buildGarment(def, context())), writeGlb(buildGarment(def, GarmentContext(0.016f))));
}

// How many folds a ring of cloth stands out in, around a centre: `reach` is its widest reach per
// direction around it. A fold is a direction where it stands out furthest of the five around it,
// at least `depth` past a hollow on either side within four more.
// Every piece of a model in one mesh.
TriMesh wholeMesh(const Model& model) {
    TriMesh mesh;
    for (const auto& node : model.nodes)
        for (const auto& sub : node.submeshes)
            mesh.append(sub.mesh);
    return mesh;
}

int foldsAround(const std::vector<float>& reach, float depth) {
    const int bins = int(reach.size());
    auto at = [&reach, bins](int b) { return reach[std::size_t((b + bins) % bins)]; };
    int folds = 0;
    for (int b = 0; b < bins; ++b) {
        bool peak = at(b) > 0;
        for (int k = 1; k <= 2; ++k)
            peak = peak && at(b - k) <= at(b) && at(b + k) < at(b);
        float left = 1e9f, right = 1e9f;
        for (int k = 1; k <= 4; ++k) {
            if (at(b - k) > 0) left = std::min(left, at(b - k));
            if (at(b + k) > 0) right = std::min(right, at(b + k));
        }
        if (peak && at(b) - left > depth && at(b) - right > depth) ++folds;
    }
    return folds;
}

// Skirts fall as cloth onto her: around the hem the cloth stands out and falls back in folds a
// flat sheet would not have, and no point of it lies inside her.
TEST(GarmentDrapes, SkirtsFallIntoFoldsClearOfTheBody) {
    constexpr int kBins = 72;
    constexpr float kTurn = 6.2831853f;
    for (const char* name : {"1_GEO_Odeca_Suknja01", "1_GEO_Odeca_Suknja04", "1_GEO_Odeca_Haljina01",
                             "1_GEO_Odeca_Haljina04", "1_GEO_Odeca_Haljina05"}) {
        SCOPED_TRACE(name);
        const TriMesh mesh = wholeMesh(buildGarment(definition(name), context()));
        float hem = 1e9f;
        for (const vec3& p : mesh.positions) {
            hem = std::min(hem, p.y);
            EXPECT_GT(bodySolid().distance(p), 0.0f) << p.x << " " << p.y << " " << p.z;
        }
        // The hem's widest reach per direction around her, against its mean over its neighbours.
        std::vector<float> reach(kBins, 0.0f);
        for (const vec3& p : mesh.positions) {
            if (p.y > hem + 0.03f) continue;
            const float angle = std::atan2(p.x, p.z + 0.012f) + kTurn * 0.5f;
            float& r = reach[std::size_t(std::min(kBins - 1, int(angle / kTurn * kBins)))];
            r = std::max(r, glm::length(vec2(p.x, p.z + 0.012f)));
        }
        EXPECT_GE(foldsAround(reach, 0.004f), 6) << "the hem runs smoothly around";
    }
}

// How many folds a closed cross-section of cloth (its outline's points in order around it,
// anticlockwise) falls in: the hollows between folds, where the outline runs at least `depth`
// inside a string pulled round it (but not so deep as a gap between two pieces). A smooth
// sleeve, sagging or not, has none.
int hollowsIn(const std::vector<vec2>& outline, float depth) {
    const std::size_t n = outline.size();
    // Each point's distance inside the chords between points on either side of it, within a
    // quarter turn (the string pulled round it).
    const std::size_t reach = std::max<std::size_t>(n / 4, 1);
    std::vector<float> inside(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t a = 1; a <= reach; ++a) {
            for (std::size_t b = 1; b <= reach; ++b) {
                const vec2 p = outline[(i + n - a) % n], q = outline[(i + b) % n];
                const vec2 along = glm::normalize(q - p);
                const vec2 out(along.y, -along.x);  // the outline runs anticlockwise
                inside[i] = std::max(inside[i], glm::dot(p - outline[i], out));
            }
        }
    }
    // A hollow deeper than a fold is a gap between two pieces, not a fold.
    constexpr float kDeepest = 0.012f;
    int hollows = 0;
    float deepest = -1;  // of the hollow being walked through, or -1 out of one
    for (std::size_t k = 0; k <= n; ++k) {
        const float d = k < n ? inside[k] : 0.0f;
        if (deepest < 0 && d >= depth) deepest = d;
        if (deepest >= 0 && d < depth * 0.3f) {
            if (deepest < kDeepest) ++hollows;
            deepest = -1;
        }
        if (deepest >= 0) deepest = std::max(deepest, d);
    }
    return hollows;
}

// The loose top's sleeves fall as cloth onto the arms and gather into their cuffs: on the way,
// each sleeve folds (its cross-section dents in between folds, where a fitted sleeve over the
// round arm runs smoothly), and no point of a sleeve lies inside her.
TEST(GarmentDrapes, LooseSleevesFoldOnTheWayToTheirCuffsClearOfTheArm) {
    constexpr int kBins = 72;
    constexpr float kTurn = 6.2831853f;
    for (const char* name : {"1_GEO_Odeca_Majica07"}) {
        SCOPED_TRACE(name);
        const TriMesh mesh = wholeMesh(buildGarment(definition(name), context()));
        for (float side : {1.0f, -1.0f}) {
            SCOPED_TRACE(side > 0 ? "left" : "right");
            const vec3 shoulder = mirrored(skeleton().shoulder, side);
            const vec3 down = glm::normalize(mirrored(skeleton().wrist, side) - shoulder);
            const vec3 across = glm::normalize(glm::cross(down, vec3(0, 0, 1)));
            const vec3 forwards = glm::cross(across, down);
            // The sleeve below the shoulder, not the cloth over the trunk beside it.
            Solid arm, rest;
            for (const Shape& shape : bodySolid().shapes())
                (shape.group == (side > 0 ? kArmLeft : kArmRight) ? arm : rest).add(shape);
            std::vector<vec3> sleeve;
            float end = 0;
            for (const vec3& p : mesh.positions) {
                const float along = glm::dot(p - shoulder, down);
                if (along < 0.12f || arm.distance(p) > std::min(0.06f, rest.distance(p))) continue;
                EXPECT_GT(bodySolid().distance(p), 0.0f) << p.x << " " << p.y << " " << p.z;
                sleeve.push_back(p);
                end = std::max(end, along);
            }
            // Cross-sections over the lower half of the sleeve: the outline of each is the sleeve's
            // widest reach per direction around the arm, within a centimetre of its height.
            int most = 0;
            for (float at = 0.5f * (0.12f + end); at < end - 0.04f; at += 0.01f) {
                std::vector<float> reach(kBins, 0.0f);
                for (const vec3& p : sleeve) {
                    const float along = glm::dot(p - shoulder, down);
                    if (std::abs(along - at) > 0.006f) continue;
                    const vec3 out = p - shoulder - down * along;
                    const float angle =
                        std::atan2(glm::dot(out, forwards), glm::dot(out, across)) + kTurn * 0.5f;
                    float& r = reach[std::size_t(std::min(kBins - 1, int(angle / kTurn * kBins)))];
                    r = std::max(r, glm::length(out));
                }
                // A direction that found no cloth (where the cloth nears her side) is left out.
                std::vector<vec2> outline;
                for (int b = 0; b < kBins; ++b) {
                    if (reach[std::size_t(b)] == 0) continue;
                    const float angle = (float(b) + 0.5f) / float(kBins) * kTurn - kTurn * 0.5f;
                    outline.push_back(reach[std::size_t(b)] * vec2(std::cos(angle), std::sin(angle)));
                }
                most = std::max(most, hollowsIn(outline, 0.0015f));
            }
            EXPECT_GE(most, 3) << "the sleeve runs smoothly round the arm all the way down";
        }
    }
}

}  // namespace
}  // namespace atelier::modelgen
