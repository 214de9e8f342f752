#include "tools/modelgen/garments.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "tools/modelgen/body.h"
#include "tools/modelgen/hair.h"
#include "tools/modelgen/idle_clip.h"
#include "tools/modelgen/panel_uvs.h"
#include "tools/modelgen/surface_nets.h"

namespace atelier::modelgen {

namespace {

using Parts = std::vector<std::string>;
using Form = GarmentDef::Form;

constexpr float kPi = 3.14159265f;
constexpr float kTopOffset = 0.0075f;  // tops and dresses lie over trousers and skirts
constexpr float kBottomOffset = 0.005f;
constexpr float kShoeOffset = 0.003f;  // trousers reach over the shoes
// Loose tops fall from this height over the hips; belts below it hang as if from there too, so a
// belt always lies outside such a top (and over the waistband of trousers).
constexpr float kLooseFrom = 1.062f;
constexpr float kLooseOffset = 0.0125f;
constexpr float kBeltOffset = 0.0165f;
constexpr float kNecklaceOverTops = 0.0125f;  // over the sweater, the thickest top at the neckline
// Skirts hang from just below where tops end, so a top worn over one covers its waistband (the
// briefs under the skirt make it), and close enough to the body to stay under a loose top's hem.
constexpr float kSkirtTop = 0.965f;
constexpr float kSkirtOffset = 0.0075f;
// Skirts fall as cloth below this height, under the lowest belt and a loose top's hem.
constexpr float kSkirtSettles = 0.93f;

Parts join(std::initializer_list<Parts> lists) {
    Parts out;
    for (const auto& list : lists)
        out.insert(out.end(), list.begin(), list.end());
    return out;
}

Parts bothSides(std::initializer_list<const char*> stems) {
    Parts out;
    for (const char* stem : stems) {
        std::string s = stem;
        const auto at = s.find('#');
        out.push_back(s.substr(0, at) + "Levo" + s.substr(at + 1));
        out.push_back(s.substr(0, at) + "Desno" + s.substr(at + 1));
    }
    return out;
}

const Parts kChest = join({{"Grudi_Gore", "Ledja", "Grudi_Ledja_Dole"}, bothSides({"Pazuh_#"})});
const Parts kUpper = join({kChest, {"Grudi_Ledja_Gore"}, bothSides({"Rame_Grudi_#", "Rame_Vrat_#"})});
const Parts kShoulders = bothSides({"Rame_#"});
const Parts kWaist = {"Stomak_Ledja_Gore"};
const Parts kBelly = {"Stomak_Ledja_Dole"};
const Parts kHips = {"Kukovi_Guza"};
const Parts kGroin = bothSides({"Noga_Prepone_#"});
const Parts kNeck = {"Grudi_Ledja_Vrat"};

// The arm from the shoulder down: `n` of upper arm A, B, elbow, forearm A, B, C.
Parts sleeve(int n) {
    static const char* order[] = {"Nadlaktica_#_A", "Nadlaktica_#_B", "Lakat_#",
                                  "Podlaktica_#_A", "Podlaktica_#_B", "Podlaktica_#_C"};
    Parts out;
    for (int i = 0; i < n; ++i) {
        const Parts both = bothSides({order[i]});
        out.insert(out.end(), both.begin(), both.end());
    }
    return out;
}

// The leg from the groin down: `n` of upper thigh, lower thigh, knee, calf, ankle, foot.
Parts leg(int n) {
    static const char* order[] = {"Noga_Butina_#_Gore", "Noga_Butina_#_Dole", "Noga_Koleno_#",
                                  "Noga_List_#",        "Noga_Clanak_#",      "Noga_Stopalo_#"};
    Parts out;
    for (int i = 0; i < n; ++i) {
        const Parts both = bothSides({order[i]});
        out.insert(out.end(), both.begin(), both.end());
    }
    return out;
}

// The feet stay out of long skirts' and trousers' outlines: the hem falls straight past the toes.
bool isFoot(std::string_view name) {
    return name.starts_with("Noga_Stopalo");
}

bool isLegOrHips(int part) {
    if (part < 0) return false;
    const std::string_view name = kBodyParts[std::size_t(part)];
    return (name.starts_with("Noga_") && !isFoot(name)) || name == "Kukovi_Guza" ||
           name.starts_with("Stomak");
}

bool isLegOf(int part, float side) {
    if (part < 0) return false;
    const std::string_view name = kBodyParts[std::size_t(part)];
    return name.starts_with("Noga_") && !isFoot(name) &&
           name.find(side > 0 ? "Levo" : "Desno") != std::string_view::npos;
}

bool isArmOf(int part, float side) {
    if (part < 0) return false;
    const std::string_view name = kBodyParts[std::size_t(part)];
    return (name.starts_with("Nadlaktica") || name.starts_with("Lakat") || name.starts_with("Podlaktica")) &&
           name.find(side > 0 ? "Levo" : "Desno") != std::string_view::npos;
}

bool isHead(int part) {
    return part >= 0 && kBodyParts[std::size_t(part)] == "Glava";
}

TriMesh solidPiece(const Solid& solid, float cell) {
    return withBoxUvs(meshSolid(solid, cell), 0.3f);
}
// A shaped piece of cloth (a collar, a puff): its pattern laid out in panels like the garment's.
TriMesh clothPiece(const Solid& solid, float cell, PanelCut cut = PanelCut::Body) {
    return withPanelUvs(meshSolid(solid, cell), 0.3f, cut);
}
// Metal and beads take no pattern: plain coordinates keep their vertices shared.
TriMesh plainPiece(const Solid& solid, float cell) {
    return meshSolid(solid, cell);
}

TriMesh bead(vec3 centre, float radius) {
    return ellipsoidMesh(centre, vec3(radius), 6, 10);
}

// --- Clothes --------------------------------------------------------------------------------

using Extra = std::function<TriMesh(const GarmentContext&)>;

// A garment whose shell lies over `shellParts` at `offset`, plus shaped or hanging pieces that
// cover the rest of what it hides.
GarmentDef layered(std::string name, int slot, std::string kind, Parts hides, Parts shellParts, float offset,
                   std::vector<Extra> extras) {
    GarmentDef def{std::move(name), slot, std::move(kind), std::move(hides), Form::Single, nullptr};
    def.build = [offset, extras, shellParts](const GarmentContext& context, const GarmentDef&, float) {
        TriMesh mesh = context.shell(shellParts, offset);
        for (const auto& extra : extras)
            mesh.append(extra(context));
        return mesh;
    };
    return def;
}

// Leggings cling to the skin all the way down: their shell follows the finer body surface, as
// shoes do, since the coarse one runs inside the slim ankle at the back of the raised heel.
GarmentDef leggings(std::string name, Parts hides, float offset) {
    GarmentDef def{std::move(name), 2, "leggings", std::move(hides), Form::Single, nullptr};
    def.build = [offset](const GarmentContext& context, const GarmentDef& self, float) {
        return context.shell(self.hides, offset, 0.015f, GarmentContext::Detail::Fine);
    };
    return def;
}

// A garment that is its shell over the parts it hides, at `offset`, plus any shaped pieces.
GarmentDef cloth(std::string name, int slot, std::string kind, Parts hides, float offset,
                 std::vector<Extra> extras = {}) {
    Parts shellParts = hides;
    return layered(std::move(name), slot, std::move(kind), std::move(hides), std::move(shellParts), offset,
                   std::move(extras));
}

// A skirt hanging from the hips (or a dress's skirt), `flare` metres wider per metre of drop.
// It falls as cloth onto her below the belts, unless `held` (a ball gown on its petticoat).
Extra skirt(float top, float hem, float flare, float power = 1.0f, int waves = 0, float waveDepth = 0.0f,
            float offset = 0.009f, bool held = false) {
    return [=](const GarmentContext& context) {
        DrapeLayout layout;
        layout.centre = {0.0f, -0.012f};
        layout.top = top;
        layout.hem = hem;
        layout.offset = offset;
        layout.flare = flare;
        layout.flarePower = power;
        layout.waves = waves;
        layout.waveDepth = waveDepth;
        layout.parts = isLegOrHips;
        if (!held) layout.settleBelow = kSkirtSettles;
        if (waves > 0) layout.folds = waves;
        return context.drape(layout);
    };
}

// Wide trouser legs hanging from the thighs.
Extra wideLegs(float top, float flare) {
    return [=](const GarmentContext& context) {
        TriMesh out;
        for (float side : {1.0f, -1.0f}) {
            DrapeLayout layout;
            layout.centre = {0.090f * side, -0.005f};
            layout.top = top;
            layout.hem = 0.03f;
            layout.offset = 0.008f;
            layout.flare = flare;
            layout.parts = [side](int part) { return isLegOf(part, side); };
            out.append(context.drape(layout));
        }
        return out;
    };
}

// The turn that brings the direction `from` onto `to` (both of unit length).
glm::mat3 turnOnto(vec3 from, vec3 to) {
    const vec3 axis = glm::cross(from, to);
    const float sine = glm::length(axis);
    if (sine < 1e-6f) return glm::mat3(1.0f);
    return glm::mat3(glm::rotate(glm::mat4(1.0f), std::atan2(sine, glm::dot(from, to)), axis / sine));
}

// Loose sleeves, from `from` to `to` metres down the arm from the shoulder (above, the fitted top):
// held at the top, with `ease` metres more cloth around the arm than it needs further down, which
// falls as cloth onto the arm in about `folds` folds and is gathered back over the last `cuff`
// metres into a cuff that closes on the arm.
Extra looseSleeves(float from, float to, float ease, float cuff, int folds, float offset) {
    return [=](const GarmentContext& context) {
        TriMesh out;
        for (float side : {1.0f, -1.0f}) {
            const vec3 shoulder = mirrored(skeleton().shoulder, side);
            const vec3 down = glm::normalize(mirrored(skeleton().wrist, side) - shoulder);
            DrapeLayout layout;
            layout.tilted = true;
            layout.pivot = shoulder;
            layout.tilt = turnOnto({0, -1, 0}, down);
            layout.centre = {shoulder.x, shoulder.z};
            layout.top = shoulder.y - from;
            layout.hem = shoulder.y - to;
            layout.offset = offset;
            layout.flare = ease / (to - from);
            layout.flarePower = 1.0f;
            layout.gatherBelow = layout.hem + cuff;
            layout.settleBelow = layout.top - 0.005f;
            layout.folds = folds;
            layout.flareKept = 0.15f;
            layout.bendStiffness = 0.02f;
            layout.ringSpacing = 0.01f;
            layout.followsSkin = true;
            layout.parts = [side](int part) { return isArmOf(part, side); };
            layout.cut = PanelCut::Body;
            out.append(context.drape(layout));
        }
        return out;
    };
}

Extra rollCollar() {
    return [](const GarmentContext&) {
        Solid solid;
        solid.add(Shape::torus({0, 1.468f, -0.010f}, 0.047f, 0.014f));
        solid.add(Shape::torus({0, 1.495f, -0.012f}, 0.045f, 0.012f, 0.012f));
        return clothPiece(solid, 0.0045f, PanelCut::Roll);
    };
}

Extra puffSleeves() {
    return [](const GarmentContext&) {
        Solid solid;
        for (float side : {1.0f, -1.0f})
            solid.add(Shape::ellipsoid({0.192f * side, 1.352f, -0.010f}, {0.060f, 0.068f, 0.060f}));
        return clothPiece(solid, 0.005f);
    };
}

Extra hemBand(float y, float thickness) {
    return [=](const GarmentContext& context) {
        DrapeLayout layout;
        layout.centre = {0.0f, -0.012f};
        layout.top = y + thickness;
        layout.hem = y;
        layout.offset = kLooseOffset + 0.002f;  // just over the loose top it closes
        layout.hangFrom = kLooseFrom;
        layout.parts = isLegOrHips;
        return context.drape(layout);
    };
}

// --- Shoes ----------------------------------------------------------------------------------

enum class Sole { Stiletto, Block, Wedge, Platform, Flat };

GarmentDef shoe(std::string name, Parts hides, Sole sole) {
    GarmentDef def{std::move(name), 5, "shoes", std::move(hides), Form::Pair, nullptr};
    def.build = [sole](const GarmentContext& context, const GarmentDef& self, float side) {
        TriMesh mesh =
            context.shell(partsOfSide(self.hides, side), kShoeOffset, 0.01f, GarmentContext::Detail::Fine);
        Solid solid;
        auto m = [side](vec3 p) { return mirrored(p, side); };
        // The doll stands on her toes: the sole follows the ball of the foot, the heel fills the
        // space under her raised heel.
        solid.add(Shape::ellipsoid(m({0.088f, 0.004f, 0.100f}), {0.031f, 0.005f, 0.058f}));
        switch (sole) {
            case Sole::Stiletto:
                solid.add(Shape::cone(m({0.084f, 0.040f, -0.052f}), m({0.084f, 0.0f, -0.060f}), 0.012f,
                                      0.005f, 0.004f));
                break;
            case Sole::Block:
                solid.add(Shape::box(m({0.084f, 0.020f, -0.048f}), {0.017f, 0.021f, 0.018f}, 0.004f, 0.006f));
                break;
            case Sole::Wedge:
                solid.add(Shape::cone(m({0.085f, 0.018f, -0.045f}), m({0.087f, 0.006f, 0.060f}), 0.022f,
                                      0.008f, 0.01f));
                break;
            case Sole::Platform:
                solid.add(Shape::box(m({0.087f, 0.008f, 0.095f}), {0.030f, 0.010f, 0.055f}, 0.006f, 0.006f));
                solid.add(Shape::box(m({0.084f, 0.020f, -0.048f}), {0.018f, 0.022f, 0.020f}, 0.005f, 0.01f));
                break;
            case Sole::Flat:
                solid.add(Shape::box(m({0.087f, 0.015f, 0.040f}), {0.032f, 0.016f, 0.118f}, 0.012f, 0.01f));
                break;
        }
        mesh.append(meshSolid(solid, 0.005f));
        // A foot is a limb lying forwards with a closed end at the toes: the pattern goes on flat
        // from the sides of a box, upper and sole alike, as a cut-and-sewn shoe's leather does.
        return withBoxUvs(mesh, 0.3f);
    };
    return def;
}

// --- Hair -----------------------------------------------------------------------------------

GarmentDef hair(std::string name, HairStyle style, bool underHat = false) {
    GarmentDef def{std::move(name), 0, "hair", {}, Form::Single, nullptr};
    def.build = [style, underHat](const GarmentContext&, const GarmentDef&, float) {
        return buildHair(style, underHat);
    };
    return def;
}

// --- Accessories ----------------------------------------------------------------------------

GarmentDef glasses(std::string name, vec2 lens, bool dark) {
    GarmentDef def{std::move(name), 8, "glasses", {}, Form::Single, nullptr};
    def.build = [lens, dark](const GarmentContext&, const GarmentDef&, float) {
        TriMesh mesh;
        // The lenses stand a centimetre before the bridge of the nose, which the bridge rests on.
        const float nose =
            castOnto(bodySolid(), {0, skeleton().eyeHeight + 0.008f, 0.2f}, {0, 0, -1}, 0.3f).z;
        const float z = nose + 0.010f;
        for (float side : {1.0f, -1.0f}) {
            const vec3 c(0.034f * side, skeleton().eyeHeight + 0.002f, z);
            std::vector<vec3> ring;
            for (int i = 0; i < 32; ++i) {
                const float a = 2 * kPi * float(i) / 32.0f;
                ring.push_back(
                    c + vec3(std::cos(a) * lens.x, std::sin(a) * lens.y, -0.004f * std::cos(a) * side));
            }
            ring.push_back(ring.front());
            mesh.append(tubeMesh(ring, 0.0018f, 0.0018f));
            // The arms run along the temples, rest on the root of the ear and bend down behind it.
            const vec3 hinge = c + vec3(lens.x * side, 0.004f, -0.004f);
            const vec3 ear = castOnto(bodySolid(), {0.083f * side, 1.70f, -0.010f}, {0, -1, 0}, 0.1f) +
                             vec3(0, 0.0019f, 0);
            mesh.append(tubeMesh({hinge,
                                  {0.081f * side, glm::mix(hinge.y, ear.y, 0.5f), 0.020f},
                                  ear,
                                  {0.081f * side, ear.y - 0.014f, -0.030f}},
                                 0.0017f, 0.0015f));
            if (dark) mesh.append(ellipsoidMesh(c + vec3(0, 0, -0.001f), {lens.x, lens.y, 0.0012f}, 8, 16));
        }
        std::vector<vec3> bridge;
        for (int i = 0; i <= 8; ++i) {
            const float t = float(i) / 8.0f;
            const float x = glm::mix(0.034f - lens.x, -(0.034f - lens.x), t);
            const float dip = std::sin(kPi * t);
            bridge.push_back(
                {x, skeleton().eyeHeight + 0.006f + 0.004f * dip, glm::mix(z + 0.005f, nose + 0.0035f, dip)});
        }
        mesh.append(tubeMesh(bridge, 0.0017f, 0.0017f));
        return mesh;
    };
    return def;
}

// A band around the head at height `y`, `lift` out from the skin: the rim of a beanie or a cap,
// which closes the gap between the crown and the head. Its pattern runs around it.
TriMesh headBand(float y, float lift, float radius) {
    std::vector<vec3> rim;
    for (int i = 0; i < 48; ++i) {
        const float a = 2 * kPi * float(i) / 48.0f;
        const vec3 dir(std::sin(a), 0, std::cos(a));
        const vec3 axis(0, y, -0.008f);
        rim.push_back(castOnto(bodySolid(), axis + dir * 0.3f, -dir, 0.35f) + dir * lift);
    }
    rim.push_back(rim.front());
    return patternedTube(rim, radius, radius, 10, 0.3f);
}

// A hat's crown with its pattern laid out from the top of the head down, as a crown is knitted
// or sewn: each point at its straight distance from the top, in its direction around `centre`.
// That keeps the pattern's area everywhere on a round crown (a spot turns at most twice as wide as
// tall at the band), with no seam, inside and outside alike.
constexpr vec3 kCrownCentre{0, 1.665f, -0.012f};  // of the head, for the caps that follow it
TriMesh crownPiece(TriMesh mesh, vec3 centre) {
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const vec3 d = mesh.positions[i] - centre;
        const float radius = glm::length(d);
        const float polar = std::acos(std::clamp(d.y / std::max(radius, 1e-6f), -1.0f, 1.0f));
        const float around = std::atan2(d.x, d.z);
        const float fromTop = 2 * radius * std::sin(0.5f * polar);
        mesh.uvs[i] = fromTop * vec2(std::sin(around), std::cos(around)) / 0.3f;
    }
    return mesh;
}

// A flat piece (a brim, a visor) with its pattern laid on it from above, at the cloth's scale.
TriMesh flatPiece(TriMesh mesh) {
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
        mesh.uvs[i] = vec2(mesh.positions[i].x, mesh.positions[i].z) / 0.3f;
    return mesh;
}

GarmentDef hat(std::string name, std::function<TriMesh(const GarmentContext&)> make) {
    GarmentDef def{std::move(name), 8, "hat", {}, Form::Single, nullptr};
    def.build = [make](const GarmentContext& context, const GarmentDef&, float) { return make(context); };
    return def;
}

constexpr vec3 kLobe{0.086f, 1.604f, -0.006f};

GarmentDef earrings(std::string name, std::function<void(TriMesh&, vec3 lobe)> make) {
    GarmentDef def{std::move(name), 8, "earrings", {}, Form::Pair, nullptr};
    def.build = [make](const GarmentContext&, const GarmentDef&, float side) {
        TriMesh mesh;
        make(mesh, mirrored(kLobe, side));
        return mesh;
    };
    return def;
}

// Points around the neck and down the chest, `lift` above the skin: an oval around the base of
// the neck whose front hangs `drop` below its back, pulled onto the body.
// `lift` is the height over bare skin of the neck. Where the curve runs over what tops and dresses
// cover, it lies over the thickest of them (a sweater, 11 mm) by `thickness` and a little more,
// so the necklace rests on the top worn instead of passing through it; the height changes
// smoothly along the curve where it crosses a neckline.
std::vector<vec3> neckCurve(float backY, float drop, float lift, int count, float thickness = 0.002f) {
    const Field field = [](vec3 p) { return bodySolid().distance(p); };
    std::vector<vec3> points;
    std::vector<float> heights;
    for (int i = 0; i < count; ++i) {
        const float a = 2 * kPi * float(i) / float(count);
        const float front = std::pow(0.5f + 0.5f * std::cos(a), 2.0f);
        vec3 p(0.070f * std::sin(a), backY - drop * front, 0.004f + (0.062f + 0.25f * drop) * std::cos(a));
        for (int step = 0; step < 8; ++step)
            p -= fieldNormal(field, p, 0.002f) * (field(p) - lift);
        // Tops reach a little over the neck's border (their margin), so the neck counts as bare
        // only well inside it.
        auto onNeck = [](vec3 q) {
            const int part = bodyPartAt(q);
            return part < 0 || kBodyParts[std::size_t(part)] == "Grudi_Ledja_Vrat" ||
                   kBodyParts[std::size_t(part)] == "Glava";
        };
        const bool bare = onNeck(p) && onNeck(p - vec3(0, 0.025f, 0));
        points.push_back(p);
        heights.push_back(bare ? lift : kNecklaceOverTops + thickness);
    }
    for (int pass = 0; pass < 12; ++pass) {
        std::vector<float> next = heights;
        for (int i = 0; i < count; ++i)
            next[std::size_t(i)] =
                std::max(heights[std::size_t(i)], 0.5f * (heights[std::size_t((i + 1) % count)] +
                                                          heights[std::size_t((i + count - 1) % count)]));
        heights = next;
    }
    for (int i = 0; i < count; ++i)
        for (int step = 0; step < 8; ++step)
            points[std::size_t(i)] -= fieldNormal(field, points[std::size_t(i)], 0.002f) *
                                      (field(points[std::size_t(i)]) - heights[std::size_t(i)]);
    points.push_back(points.front());
    return points;
}

GarmentDef necklace(std::string name, std::function<void(TriMesh&)> make) {
    GarmentDef def{std::move(name), 7, "necklace", {}, Form::Single, nullptr};
    def.build = [make](const GarmentContext&, const GarmentDef&, float) {
        TriMesh mesh;
        make(mesh);
        return mesh;
    };
    return def;
}

GarmentDef belt(std::string name, float y, float width, int buckle) {
    GarmentDef def{std::move(name), 6, "belt", {}, Form::Single, nullptr};
    def.build = [y, width, buckle](const GarmentContext& context, const GarmentDef&, float) {
        DrapeLayout layout;
        layout.centre = {0.0f, -0.010f};
        layout.top = y + width * 0.5f;
        layout.hem = y - width * 0.5f;
        layout.offset = kBeltOffset;
        layout.thickness = 0.004f;
        layout.parts = isLegOrHips;
        layout.hangFrom = kLooseFrom;
        TriMesh mesh = context.drape(layout);
        const vec3 front = castOnto(bodySolid(), {0, y, 0.3f}, {0, 0, -1}, 0.4f) + vec3(0, 0, 0.020f);
        if (buckle == 0) {
            Solid plate;
            plate.add(Shape::box(front, {0.022f, width * 0.62f, 0.004f}, 0.003f));
            mesh.append(plainPiece(plate, 0.002f));
        }
        if (buckle == 1) {
            std::vector<vec3> ring;
            for (int i = 0; i < 24; ++i) {
                const float a = 2 * kPi * float(i) / 24.0f;
                ring.push_back(front + vec3(std::cos(a) * 0.020f, std::sin(a) * width * 0.55f, 0));
            }
            ring.push_back(ring.front());
            mesh.append(tubeMesh(ring, 0.003f, 0.003f));
        }
        if (buckle == 2) mesh.append(ellipsoidMesh(front, {0.014f, 0.014f, 0.006f}, 8, 14));
        return mesh;
    };
    return def;
}

// Bags are built at 1 / 0.38 of their size: the game scales them down on the holder. The origin
// is where the hand or shoulder holds it; the bag hangs along -y with its front towards +z.
constexpr float kBagScale = 0.38f;
// Where the scene's shoulder holder ("HolderTorbicaRame") sits in the doll's space: over her right
// shoulder joint.
constexpr vec3 kShoulderHolder{-0.20f, 1.38f, 0.0f};
// The space a strap keeps from the skin: what she wears on her shoulder lies under it.
constexpr float kStrapClearance = 0.02f;

// Points along a Catmull-Rom curve through `points`, `steps` per span.
std::vector<vec3> smoothCurve(const std::vector<vec3>& points, int steps) {
    std::vector<vec3> out;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const vec3 p0 = points[i ? i - 1 : 0], p1 = points[i], p2 = points[i + 1];
        const vec3 p3 = points[std::min(i + 2, points.size() - 1)];
        for (int k = 0; k < steps; ++k) {
            const float t = float(k) / float(steps);
            out.push_back(0.5f *
                          ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t * t +
                           (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t * t * t));
        }
    }
    out.push_back(points.back());
    return out;
}

// A point moved out of the body (arms too) until it keeps `clearance` from the skin.
vec3 clearOfBody(vec3 p, float clearance) {
    const Solid& body = bodySolid();
    for (int step = 0; step < 8; ++step) {
        const float d = body.distance(p);
        if (d >= clearance) break;
        constexpr float h = 0.002f;
        const vec3 g(body.distance(p + vec3(h, 0, 0)) - body.distance(p - vec3(h, 0, 0)),
                     body.distance(p + vec3(0, h, 0)) - body.distance(p - vec3(0, h, 0)),
                     body.distance(p + vec3(0, 0, h)) - body.distance(p - vec3(0, 0, h)));
        if (glm::length(g) < 1e-9f) break;
        p += glm::normalize(g) * (clearance - d);
    }
    return p;
}

// A shoulder bag in the doll's space, then brought into the bag's own (holder at the origin, 1 /
// 0.38 scale): the bag hangs behind her right arm, clear of the hip, and its strap rises from
// both top corners over the top of the shoulder, kept off the skin and the arm.
// The bag's middle in the doll's space.
vec3 shoulderBagCentre(vec3 size) {
    // The outside of her right hip: going out from the middle, where the body first ends (the arm
    // beyond it is another solid further out).
    float hipSide = -0.05f;
    while (hipSide > -0.4f && bodySolid().distance({hipSide, 0.95f, -0.02f}) < 0)
        hipSide -= 0.002f;
    return {hipSide - 0.03f - size.x, 0.95f, -0.035f - size.z - 0.035f};
}

// Where a shoulder bag's charm hangs: from the top of its front, in the bag's own space.
vec3 shoulderBagCharm(vec3 half) {
    const vec3 size = half * kBagScale;
    const vec3 centre = shoulderBagCentre(size);
    return (centre + vec3(size.x * 0.5f, size.y, size.z) - kShoulderHolder) / kBagScale + vec3(0, 0.02f, 0);
}

TriMesh shoulderBag(vec3 half) {
    const vec3 size = half * kBagScale;
    const vec3 shoulderTop =
        castOnto(bodySolid(), kShoulderHolder + vec3(0, 0.3f, -0.01f), {0, -1, 0}, 0.5f) +
        vec3(0, kStrapClearance, 0);
    const vec3 centre = shoulderBagCentre(size);
    Solid solid;
    solid.add(Shape::box(centre, size, std::min(size.z * 0.9f, 0.06f * kBagScale)));
    solid.add(Shape::box(centre + vec3(0, size.y * 0.55f, size.z),
                         {size.x * 0.95f, size.y * 0.45f, 0.01f * kBagScale}, 0.008f * kBagScale,
                         0.01f * kBagScale));
    const float top = centre.y + size.y;
    const vec3 inner(centre.x + size.x * 0.85f, top, centre.z),
        outer(centre.x - size.x * 0.85f, top, centre.z);
    std::vector<vec3> strap;
    for (vec3 p :
         smoothCurve({inner, glm::mix(inner, shoulderTop, 0.5f) + vec3(0.01f, 0, -0.01f), shoulderTop,
                      glm::mix(outer, shoulderTop, 0.55f) + vec3(-0.02f, 0, -0.02f), outer},
                     10))
        strap.push_back(clearOfBody(p, kStrapClearance));
    TriMesh mesh = withBoxUvs(meshSolid(solid, 0.024f * kBagScale), 0.3f * kBagScale);
    mesh.append(patternedTube(strap, 0.005f, 0.005f, 8, 0.3f * kBagScale));
    for (auto& p : mesh.positions)
        p = (p - kShoulderHolder) / kBagScale;
    return mesh;
}

GarmentDef bag(std::string name, vec3 body, float handle, bool shoulder) {
    GarmentDef def{std::move(name), 4, shoulder ? "shoulder bag" : "handbag", {}, Form::Bag, nullptr};
    if (shoulder) def.charmAt = shoulderBagCharm(body);
    def.build = [body, handle, shoulder](const GarmentContext&, const GarmentDef&, float) {
        if (shoulder) return shoulderBag(body);
        Solid solid;
        const float top = -handle;
        const vec3 centre(0, top - body.y, 0);
        solid.add(Shape::box(centre, body, std::min(body.z * 0.9f, 0.06f)));
        std::vector<vec3> strap;
        const float width = body.x * 0.55f;
        for (int i = 0; i <= 24; ++i) {
            const float a = kPi * float(i) / 24.0f;
            strap.push_back({-std::cos(a) * width, top + std::sin(a) * (-top) * 1.0f, 0});
        }
        solid.add(Shape::box(centre + vec3(0, body.y * 0.55f, body.z),
                             {body.x * 0.95f, body.y * 0.45f, 0.01f}, 0.008f, 0.01f));
        TriMesh mesh = solidPiece(solid, 0.024f);
        mesh.append(patternedTube(strap, 0.018f, 0.018f, 8, 0.3f));
        return mesh;
    };
    return def;
}

std::vector<GarmentDef> makeDefinitions() {
    std::vector<GarmentDef> d;
    const Parts top = join({kUpper, kShoulders, kWaist, kBelly});
    const Parts torsoToHips = join({kUpper, kShoulders, kWaist, kBelly, kHips, kGroin});
    const Parts strapless = join({kChest, kWaist, kBelly, kHips, kGroin});
    const Parts briefs = join({kBelly, kHips, kGroin});

    // Tops (slot 1).
    d.push_back(cloth("1_GEO_Odeca_Majica01", 1, "t-shirt", join({top, sleeve(1)}), kTopOffset));
    d.push_back(cloth("1_GEO_Odeca_Majica02", 1, "long-sleeved top", join({top, sleeve(6)}), kTopOffset));
    d.push_back(cloth("1_GEO_Odeca_Majica03", 1, "tank top", join({kUpper, kWaist, kBelly}), kTopOffset));
    d.push_back(
        cloth("1_GEO_Odeca_Majica04", 1, "crop top", join({kUpper, kShoulders, sleeve(1)}), kTopOffset));
    d.push_back(cloth("1_GEO_Odeca_Majica05", 1, "turtleneck", join({top, sleeve(6), kNeck}), 0.009f,
                      {rollCollar()}));
    d.push_back(cloth("1_GEO_Odeca_Majica06", 1, "tube top", join({kChest, kWaist}), kTopOffset));
    // The blouse's loose sleeves fall as cloth from the top of the arm, where the fitted cloth
    // under them ends, and gather into cuffs.
    d.push_back(layered("1_GEO_Odeca_Majica07", 1, "peasant blouse", join({top, sleeve(4)}),
                        join({top, sleeve(1)}), kTopOffset,
                        {puffSleeves(), looseSleeves(0.09f, 0.385f, 0.020f, 0.05f, 10, 0.009f),
                         skirt(1.00f, 0.945f, 0.06f, 1.0f, 0, 0.0f, 0.0105f)}));
    // The sweater falls loose from the waist over the top of the hips (it never follows the waist
    // back in), so it covers the waistband of whatever is under it; its rib band closes it below.
    d.push_back(
        layered("1_GEO_Odeca_Majica08", 1, "sweater", join({top, sleeve(6)}),
                join({kUpper, kShoulders, kWaist, sleeve(6)}), 0.011f,
                {skirt(kLooseFrom, 0.945f, 0.0f, 1.0f, 0, 0.0f, kLooseOffset), hemBand(0.94f, 0.025f)}));

    // Trousers, shorts and skirts (slot 2).
    d.push_back(cloth("1_GEO_Odeca_Pantalone01", 2, "jeans", join({briefs, leg(5)}), kBottomOffset));
    d.push_back(cloth("1_GEO_Odeca_Pantalone02", 2, "shorts", join({briefs, leg(1)}), kBottomOffset));
    d.push_back(cloth("1_GEO_Odeca_Pantalone03", 2, "bermudas", join({briefs, leg(3)}), kBottomOffset));
    d.push_back(cloth("1_GEO_Odeca_Pantalone04", 2, "wide trousers", join({briefs, leg(2)}), kBottomOffset,
                      {wideLegs(0.70f, 0.10f)}));
    // Leggings lie closest of all, so boots and shoes go over them.
    d.push_back(leggings("1_GEO_Odeca_Pantalone05", join({briefs, leg(5)}), 0.002f));
    d.push_back(cloth("1_GEO_Odeca_Suknja01", 2, "mini skirt", briefs, kBottomOffset,
                      {skirt(kSkirtTop, 0.74f, 0.12f, 1.0f, 0, 0.0f, kSkirtOffset)}));
    d.push_back(cloth("1_GEO_Odeca_Suknja02", 2, "pencil skirt", briefs, kBottomOffset,
                      {skirt(kSkirtTop, 0.50f, 0.0f, 1.0f, 0, 0.0f, kSkirtOffset)}));
    d.push_back(cloth("1_GEO_Odeca_Suknja03", 2, "pleated skirt", briefs, kBottomOffset,
                      {skirt(kSkirtTop, 0.40f, 0.20f, 1.0f, 28, 0.010f, kSkirtOffset)}));
    d.push_back(cloth("1_GEO_Odeca_Suknja04", 2, "maxi skirt", briefs, kBottomOffset,
                      {skirt(kSkirtTop, 0.03f, 0.22f, 1.3f, 11, 0.016f, kSkirtOffset)}));

    // Dresses and jumpsuits (slot 3).
    d.push_back(cloth("1_GEO_Odeca_Haljina01", 3, "sundress", join({kUpper, kWaist, kBelly, kHips, kGroin}),
                      kTopOffset, {skirt(0.99f, 0.55f, 0.22f, 2.0f, 14, 0.010f, 0.011f)}));
    d.push_back(cloth("1_GEO_Odeca_Haljina02", 3, "sheath dress", torsoToHips, kTopOffset,
                      {skirt(0.96f, 0.50f, 0.02f)}));
    d.push_back(cloth("1_GEO_Odeca_Haljina03", 3, "ball gown", strapless, kTopOffset,
                      {skirt(1.02f, 0.02f, 0.42f, 2.5f, 12, 0.018f, 0.011f, true)}));
    d.push_back(cloth("1_GEO_Odeca_Haljina04", 3, "long-sleeved mini dress", join({torsoToHips, sleeve(6)}),
                      kTopOffset, {skirt(0.96f, 0.70f, 0.08f)}));
    d.push_back(cloth("1_GEO_Odeca_Haljina05", 3, "t-shirt dress", join({torsoToHips, sleeve(1)}), kTopOffset,
                      {skirt(0.96f, 0.60f, 0.06f)}));
    d.push_back(cloth("1_GEO_Odeca_Haljina06", 3, "jumpsuit", join({torsoToHips, leg(5)}), kTopOffset));
    d.push_back(cloth("1_GEO_Odeca_Haljina07", 3, "halter dress",
                      join({kChest, {"Grudi_Ledja_Gore"}, kNeck, kWaist, kBelly, kHips, kGroin}), kTopOffset,
                      {skirt(0.99f, 0.35f, 0.25f, 2.0f, 18, 0.012f, 0.011f)}));
    d.push_back(cloth("1_GEO_Odeca_Haljina08", 3, "mermaid gown", strapless, kTopOffset,
                      {skirt(0.97f, 0.02f, 0.30f, 4.0f, 16, 0.012f)}));

    // Bags (slot 4): 09, 10 and 11 hang from the shoulder, the others from the hand.
    const vec3 bodies[] = {{0.30f, 0.20f, 0.09f}, {0.36f, 0.24f, 0.12f}, {0.26f, 0.26f, 0.10f},
                           {0.40f, 0.18f, 0.10f}, {0.24f, 0.16f, 0.08f}, {0.34f, 0.30f, 0.14f},
                           {0.30f, 0.22f, 0.16f}, {0.42f, 0.26f, 0.12f}, {0.28f, 0.20f, 0.07f},
                           {0.34f, 0.24f, 0.08f}, {0.24f, 0.24f, 0.09f}, {0.32f, 0.18f, 0.11f}};
    for (int i = 0; i < 12; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "1_GEO_Odeca_Torbica%02d", i + 1);
        const bool shoulder = i + 1 >= 9 && i + 1 <= 11;
        d.push_back(bag(name, bodies[i], 0.18f + 0.03f * float(i % 3), shoulder));
    }

    // Shoes (slot 5).
    const Parts foot = bothSides({"Noga_Stopalo_#"});
    const Parts ankle = join({foot, bothSides({"Noga_Clanak_#"})});
    const Parts calf = join({ankle, bothSides({"Noga_List_#"})});
    d.push_back(shoe("1_GEO_Odeca_Cipele01", foot, Sole::Stiletto));
    d.push_back(shoe("1_GEO_Odeca_Cipele02", ankle, Sole::Flat));
    d.push_back(shoe("1_GEO_Odeca_Cipele03", ankle, Sole::Block));
    d.push_back(shoe("1_GEO_Odeca_Cipele04", calf, Sole::Stiletto));
    d.push_back(shoe("1_GEO_Odeca_Cipele05", foot, Sole::Wedge));
    d.push_back(shoe("1_GEO_Odeca_Cipele06", foot, Sole::Platform));
    d.push_back(shoe("1_GEO_Odeca_Cipele07", join({calf, bothSides({"Noga_Koleno_#"})}), Sole::Block));
    d.push_back(shoe("1_GEO_Odeca_Cipele08", foot, Sole::Block));

    // Belts (slot 6).
    d.push_back(belt("1_GEO_Odeca_Kais01", 1.005f, 0.035f, 0));
    d.push_back(belt("1_GEO_Odeca_Kais02", 1.010f, 0.025f, 1));
    d.push_back(belt("1_GEO_Odeca_Kais03", 1.115f, 0.030f, 2));
    d.push_back(belt("1_GEO_Odeca_Kais04", 0.985f, 0.040f, 1));
    d.push_back(belt("1_GEO_Odeca_Kais05", 1.000f, 0.012f, 2));
    d.push_back(belt("1_GEO_Odeca_Kais06", 1.115f, 0.075f, 3));

    // Necklaces (slot 7).
    d.push_back(necklace("1_GEO_Odeca_Ogrlica01", [](TriMesh& m) {
        const auto curve = neckCurve(1.455f, 0.075f, 0.003f, 48);
        m.append(tubeMesh(curve, 0.0022f, 0.0022f));
        m.append(ellipsoidMesh(curve[0] + vec3(0, -0.012f, 0.004f), vec3(0.008f), 10, 16));
    }));
    d.push_back(necklace("1_GEO_Odeca_Ogrlica02", [](TriMesh& m) {
        const auto curve = neckCurve(1.45f, 0.05f, 0.006f, 60, 0.0055f);
        for (std::size_t i = 0; i + 1 < curve.size(); ++i)
            m.append(bead(curve[i], 0.0055f));
    }));
    d.push_back(necklace("1_GEO_Odeca_Ogrlica03", [](TriMesh& m) {
        m.append(tubeMesh(neckCurve(1.475f, 0.004f, 0.005f, 48), 0.0042f, 0.0042f, 10));
    }));
    d.push_back(necklace("1_GEO_Odeca_Ogrlica04", [](TriMesh& m) {
        const auto curve = neckCurve(1.45f, 0.12f, 0.003f, 48);
        m.append(tubeMesh(curve, 0.0016f, 0.0016f));
        const vec3 tip = curve[0] + vec3(0, -0.010f, 0.004f);
        m.append(ellipsoidMesh(tip + vec3(0.005f, 0, 0), vec3(0.0065f), 8, 12));
        m.append(ellipsoidMesh(tip + vec3(-0.005f, 0, 0), vec3(0.0065f), 8, 12));
        m.append(tubeMesh({tip + vec3(0, 0.001f, 0), tip + vec3(0, -0.012f, 0)}, 0.0075f, 0.0012f, 12));
    }));
    d.push_back(necklace("1_GEO_Odeca_Ogrlica05", [](TriMesh& m) {
        m.append(tubeMesh(neckCurve(1.455f, 0.05f, 0.003f, 48), 0.0015f, 0.0015f));
        m.append(tubeMesh(neckCurve(1.45f, 0.10f, 0.003f, 48), 0.0015f, 0.0015f));
        m.append(tubeMesh(neckCurve(1.445f, 0.15f, 0.003f, 48), 0.0015f, 0.0015f));
    }));
    d.push_back(necklace("1_GEO_Odeca_Ogrlica06", [](TriMesh& m) {
        const auto curve = neckCurve(1.455f, 0.09f, 0.003f, 48);
        m.append(tubeMesh(curve, 0.0018f, 0.0018f));
        const vec3 clasp = curve[0] + vec3(0, -0.004f, 0.004f);
        m.append(tubeMesh({clasp, clasp + vec3(0, -0.030f, 0.001f)}, 0.0025f, 0.0065f, 12));
        m.append(ellipsoidMesh(clasp + vec3(0, -0.032f, 0.001f), vec3(0.0075f), 10, 16));
    }));

    // Glasses, hats and earrings (slot 8).
    d.push_back(glasses("1_GEO_Odeca_Naocare01", {0.019f, 0.019f}, false));
    d.push_back(glasses("1_GEO_Odeca_Naocare02", {0.024f, 0.016f}, false));
    d.push_back(glasses("1_GEO_Odeca_Naocare03", {0.023f, 0.019f}, true));
    d.push_back(glasses("1_GEO_Odeca_Naocare04", {0.027f, 0.021f}, true));
    d.push_back(hat("1_GEO_Odeca_Sesir01", [](const GarmentContext&) {
        // The crown rises from the brim and the brim starts outside it: neither passes through her.
        TriMesh mesh =
            crownPiece(selectTriangles(ellipsoidMesh({0, 1.688f, -0.010f}, {0.100f, 0.088f, 0.108f}, 16, 32),
                                       [](vec3 p) { return p.y > 1.688f; }),
                       {0, 1.688f, -0.010f});
        mesh.append(
            flatPiece(selectTriangles(ellipsoidMesh({0, 1.686f, -0.010f}, {0.215f, 0.006f, 0.215f}, 12, 48),
                                      [](vec3 p) { return glm::length(vec2(p.x, p.z + 0.010f)) > 0.095f; })));
        std::vector<vec3> band;
        for (int i = 0; i < 40; ++i) {
            const float a = 2 * kPi * float(i) / 40.0f;
            band.push_back(vec3(0.097f * std::sin(a), 1.697f, -0.010f + 0.105f * std::cos(a)));
        }
        band.push_back(band.front());
        mesh.append(patternedTube(band, 0.009f, 0.009f, 10, 0.3f));
        return mesh;
    }));
    d.push_back(hat("1_GEO_Odeca_Sesir02", [](const GarmentContext&) {
        Solid s;
        s.add(Shape::ellipsoid({0.018f, 1.752f, -0.018f}, {0.118f, 0.036f, 0.116f}));
        s.add(Shape::torus({0, 1.718f, -0.010f}, 0.086f, 0.010f, 0.02f));
        s.add(Shape::sphere({0.018f, 1.790f, -0.018f}, 0.008f, 0.01f));
        return solidPiece(s, 0.005f);
    }));
    d.push_back(hat("1_GEO_Odeca_Sesir03", [](const GarmentContext& context) {
        TriMesh mesh =
            crownPiece(context.shellOver([](vec3 p) { return isHead(bodyPartAt(p)) && p.y > 1.676f; }, 0.024f,
                                         GarmentContext::Detail::Fine),
                       kCrownCentre);
        mesh.append(headBand(1.680f, 0.014f, 0.012f));
        mesh.append(withBoxUvs(ellipsoidMesh({0, 1.775f, -0.015f}, vec3(0.026f), 10, 16), 0.3f));
        return mesh;
    }));
    d.push_back(hat("1_GEO_Odeca_Sesir04", [](const GarmentContext& context) {
        TriMesh mesh =
            crownPiece(context.shellOver([](vec3 p) { return isHead(bodyPartAt(p)) && p.y > 1.688f; }, 0.022f,
                                         GarmentContext::Detail::Fine),
                       kCrownCentre);
        mesh.append(headBand(1.695f, 0.020f, 0.010f));
        mesh.append(flatPiece(ellipsoidMesh({0, 1.702f, 0.130f}, {0.075f, 0.005f, 0.055f}, 8, 32)));
        return mesh;
    }));
    d.push_back(earrings("1_GEO_Odeca_Mindjuse01",
                         [](TriMesh& m, vec3 lobe) { m.append(ellipsoidMesh(lobe, vec3(0.0042f), 8, 12)); }));
    d.push_back(earrings("1_GEO_Odeca_Mindjuse02", [](TriMesh& m, vec3 lobe) {
        std::vector<vec3> ring;
        for (int i = 0; i < 32; ++i) {
            const float a = 2 * kPi * float(i) / 32.0f;
            ring.push_back(lobe + vec3(0, -0.016f + std::cos(a) * 0.016f, std::sin(a) * 0.016f));
        }
        ring.push_back(ring.front());
        m.append(tubeMesh(ring, 0.0014f, 0.0014f));
    }));
    d.push_back(earrings("1_GEO_Odeca_Mindjuse03", [](TriMesh& m, vec3 lobe) {
        m.append(ellipsoidMesh(lobe, vec3(0.003f), 6, 10));
        m.append(tubeMesh({lobe, lobe + vec3(0, -0.014f, 0)}, 0.0008f, 0.0008f, 6));
        m.append(tubeMesh({lobe + vec3(0, -0.014f, 0), lobe + vec3(0, -0.024f, 0)}, 0.0015f, 0.0048f, 12));
    }));
    d.push_back(earrings("1_GEO_Odeca_Mindjuse04", [](TriMesh& m, vec3 lobe) {
        m.append(ellipsoidMesh(lobe, vec3(0.0028f), 6, 10));
        m.append(tubeMesh({lobe, lobe + vec3(0, -0.040f, 0)}, 0.0009f, 0.0009f, 6));
        for (int i = 1; i <= 3; ++i)
            m.append(bead(lobe + vec3(0, -0.013f * float(i), 0), 0.0022f + 0.0006f * float(i)));
    }));

    // Hair (slot 0), and the tied styles once more, tied low for a hat.
    const std::pair<const char*, HairStyle> styles[] = {
        {"1_GEO_Odeca_Kosa01", HairStyle::LongStraight}, {"1_GEO_Odeca_Kosa02", HairStyle::Bob},
        {"1_GEO_Odeca_Kosa03", HairStyle::Ponytail},     {"1_GEO_Odeca_Kosa04", HairStyle::Bun},
        {"1_GEO_Odeca_Kosa05", HairStyle::Pixie},        {"1_GEO_Odeca_Kosa06", HairStyle::LongWavy},
        {"1_GEO_Odeca_Kosa07", HairStyle::Pigtails},     {"1_GEO_Odeca_Kosa08", HairStyle::Braid}};
    for (const auto& [name, style] : styles)
        d.push_back(hair(name, style));
    for (const auto& [name, style] : styles)
        if (tiedUnderHats(style)) d.push_back(hair(name + std::string(kUnderHatSuffix), style, true));
    return d;
}

}  // namespace

std::vector<std::string> partsOfSide(const std::vector<std::string>& parts, float side) {
    std::vector<std::string> out;
    const std::string_view mark = side > 0 ? "Levo" : "Desno";
    for (const auto& part : parts)
        if (part.find(mark) != std::string::npos) out.push_back(part);
    return out;
}

const std::vector<GarmentDef>& garmentDefinitions() {
    static const std::vector<GarmentDef> definitions = makeDefinitions();
    return definitions;
}

namespace {
constexpr glm::vec4 kNaturalHair{0.36f, 0.22f, 0.13f, 1};
}  // namespace

// How a piece catches light. Fabric pieces are matte in the file: the item's fabric picture carries
// its gloss (satin shines, denim and knit stay rough) and rough fabrics get the cloth sheen.
// Jewellery is polished metal, pearls and lenses glossy, hair a soft gloss.
ModelMaterial pieceMaterial(const GarmentDef& def, std::string name, glm::vec4 colour) {
    ModelMaterial m{std::move(name), colour, 1.0f, {}};
    const bool pearls = def.name == "1_GEO_Odeca_Ogrlica02";
    if (def.slot == 0) {
        // Strand cards: the hair shader adds the highlights along the strands, so the plain gloss
        // stays faint; the picture gives the strands' coverage.
        m.name += kHairMaterialSuffix;
        m.roughness = 0.75f;
        m.texturePng = strandPng();
    } else if (pearls) {
        m.roughness = 0.22f;
    } else if (def.slot == 7 || def.name.starts_with("1_GEO_Odeca_Mindjuse")) {
        m.roughness = 0.3f;
        m.metallic = 1;
    } else if (def.name.starts_with("1_GEO_Odeca_Naocare")) {
        m.roughness = 0.25f;
    } else if (def.slot == 6) {
        m.sheen = 0;  // belts are leather
    } else {
        m.sheen = def.slot == 5 || def.slot == 4 ? 0.5f : 1.0f;
    }
    return m;
}

Model buildGarment(const GarmentDef& def, const GarmentContext& context) {
    Model model;
    const int root = model.addNode(def.name, -1);
    const std::string piece = def.pieceName();
    std::vector<int> moving;
    if (def.form == Form::Bag) {
        const int material = model.addMaterial(pieceMaterial(def, piece, glm::vec4(1)));
        model.nodes[std::size_t(root)].submeshes.push_back({welded(def.build(context, def, 0.0f)), material});
        // A small charm on the bag's handle swings, so the bag too has the idle clip.
        const int charm = model.addNode(piece + "_Privezak", root);
        const vec3 at = def.charmAt;
        TriMesh mesh = tubeMesh({at + vec3(0, -0.02f, 0.02f), at + vec3(0, -0.10f, 0.03f)}, 0.006f, 0.006f);
        mesh.append(ellipsoidMesh(at + vec3(0, -0.12f, 0.03f), vec3(0.025f), 10, 16));
        const int gold = model.addMaterial({piece + "_Privezak", {0.93f, 0.78f, 0.38f, 1}, 0.3f, {}, 1});
        model.nodes[std::size_t(charm)].submeshes.push_back({mesh, gold});
        moving.push_back(charm);
    } else if (def.form == Form::Pair) {
        for (const auto& [suffix, side] : {std::pair{"_L", 1.0f}, std::pair{"_R", -1.0f}}) {
            const int node = model.addNode(piece + suffix, root);
            const int material = model.addMaterial(pieceMaterial(def, piece + suffix, glm::vec4(1)));
            model.nodes[std::size_t(node)].submeshes.push_back(
                {welded(def.build(context, def, side)), material});
            moving.push_back(node);
        }
    } else {
        const int node = model.addNode(piece, root);
        // Catalogue items tint every piece; the hair the doll wears in the scene keeps this colour.
        const glm::vec4 colour = def.slot == 0 ? kNaturalHair : glm::vec4(1);
        const int material = model.addMaterial(pieceMaterial(def, piece, colour));
        model.nodes[std::size_t(node)].submeshes.push_back({welded(def.build(context, def, 0.0f)), material});
        moving.push_back(node);
    }
    model.clips.push_back(idleClip(moving));
    return model;
}

}  // namespace atelier::modelgen
